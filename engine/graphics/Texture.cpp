// Texture creation and release through the current graphics device.
#include "engine/graphics/Texture.h"

#include <cstring>

#include "engine/core/FilePath.h"
#include "engine/core/ShiftJis.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/system/System.h"

namespace Tolm {

namespace {
// Makes, frees and remakes textures through whatever device the System holds at the time of the
// call. No texture stores the device, so a missing one makes creation and binding return false.
// Release drops only the handle; the path and colour key, or the size, stay in the object, and
// Recreate builds from them after a device reset.
constexpr size_t kPathLimit = 256;
}

GraphicsDevice* CurrentGraphicsDevice() {
    Graphics* graphics = System::GetGraphics();
    return graphics != nullptr ? graphics->GetDevice() : nullptr;
}

TextureInterface::~TextureInterface() {
    // Named with its class because virtual dispatch in a destructor would not reach a derived
    // override anyway.
    TextureInterface::Release();
}

void TextureInterface::Release() {
    if (texture_ != nullptr) {
        if (GraphicsDevice* device = CurrentGraphicsDevice()) {
            device->DestroyTexture(texture_);
        }
        // Cleared even without a device, so a second Release does nothing.
        texture_ = nullptr;
    }
}

bool Texture::Load(const char* path) {
    // A null path becomes an empty one, which Create refuses.
    const char* p = path != nullptr ? path : "";
    path_.assign(p, SjisSafeCut(p, std::strlen(p), kPathLimit - 1));
    GraphicsDevice* device = CurrentGraphicsDevice();
    // Stored with the path, so a later Recreate uses the same key even if the device's key has
    // changed since.
    colorKey_ = device != nullptr ? device->GetColorKey() : 0;
    return Create();
}

bool Texture::Create() {
    // Done before the checks, so a failed Create leaves no handle to the previous texture.
    Release();
    GraphicsDevice* device = CurrentGraphicsDevice();
    if (device == nullptr || path_.empty()) {
        return false;
    }
    int width = 0;
    int height = 0;
    texture_ = device->CreateTextureFromFile(NativePath(path_.c_str()).c_str(), colorKey_, &width, &height);
    if (texture_ == nullptr) {
        return false;
    }
    // Written only on success; after a failure the last known size remains.
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    return true;
}

bool RenderTexture::Init(float width, float height) {
    width_ = width;
    height_ = height;
    // The size must be stored first, since RecreateWith reads it from the members.
    return Recreate();
}

bool TextureInterface::RecreateWith(platform::GpuTexture* (GraphicsDevice::*create)(int, int)) {
    Release();
    GraphicsDevice* device = CurrentGraphicsDevice();
    if (device == nullptr) {
        return false;
    }
    // The maker is passed as a member pointer, so colour and depth textures share this path.
    // Fractions of the size are cut: 320.5 becomes 320.
    texture_ = (device->*create)(static_cast<int>(width_), static_cast<int>(height_));
    return texture_ != nullptr;
}

bool RenderTexture::Recreate() {
    return RecreateWith(&GraphicsDevice::CreateRenderTexture);
}

bool RenderTexture::SetAsTarget() {
    GraphicsDevice* device = CurrentGraphicsDevice();
    return texture_ != nullptr && device != nullptr && device->SetRenderTarget(texture_);
}

bool DepthTexture::Init(float width, float height) {
    width_ = width;
    height_ = height;
    return Recreate();
}

bool DepthTexture::Recreate() {
    return RecreateWith(&GraphicsDevice::CreateDepthTexture);
}

bool DepthTexture::SetAsDepth() {
    GraphicsDevice* device = CurrentGraphicsDevice();
    return texture_ != nullptr && device != nullptr && device->SetDepthSurface(texture_);
}

}  // namespace Tolm
