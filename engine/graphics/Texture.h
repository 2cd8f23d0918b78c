// Textures: files with a colour key, render targets and depth surfaces, all made again after a device reset.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics.h"

namespace Tolm {

class GraphicsDevice;

// The device of the running System, or null outside its lifetime.
GraphicsDevice* CurrentGraphicsDevice();

class TextureInterface {
public:
    TextureInterface() = default;
    // Releases the device texture.
    virtual ~TextureInterface();
    TextureInterface(const TextureInterface&) = delete;
    TextureInterface& operator=(const TextureInterface&) = delete;

    // Device lost: the video memory goes, the description stays.
    virtual void Release();
    // Device reset: made again from the description; false on failure.
    virtual bool Recreate() { return false; }

    platform::GpuTexture* GetHandle() const { return texture_; }
    float GetWidth() const { return width_; }
    float GetHeight() const { return height_; }

protected:
    // Releases, then makes a texture of the stored size with the device's maker.
    bool RecreateWith(platform::GpuTexture* (GraphicsDevice::*create)(int, int));

    platform::GpuTexture* texture_ = nullptr;
    float width_ = 0.0f;
    float height_ = 0.0f;
};

// A texture from an image file (PNG, BMP); its size is the file's.
class Texture : public TextureInterface {
public:
    // Keeps the path (at most 256 bytes) and the device's current colour key, then creates.
    bool Load(const char* path);
    // Releases any previous texture and creates it from the file.
    bool Create();
    bool Recreate() override { return Create(); }

    const std::string& GetPath() const { return path_; }
    uint32_t GetColorKey() const { return colorKey_; }

private:
    std::string path_;  // Shift-JIS data path
    uint32_t colorKey_ = 0;
};

// A colour target in the back buffer's format; formats without alpha sample alpha as 1.
class RenderTexture : public TextureInterface {
public:
    bool Init(float width, float height);
    bool Recreate() override;
    // Its surface as render target 0; false without a texture.
    bool SetAsTarget();
};

// A depth surface in the current mode's depth format.
class DepthTexture : public TextureInterface {
public:
    bool Init(float width, float height);
    bool Recreate() override;
    // Its surface as the depth surface, depth test on; false without a texture.
    bool SetAsDepth();
};

}  // namespace Tolm
