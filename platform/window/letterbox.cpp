// The picture's place in a window of any size: uniform scale, centred, bars around.
#include <algorithm>

#include "platform/window.h"

namespace platform {

// Scales by the smaller axis ratio and halves the leftover space: 1024x768 in 1920x1080 scales by
// 1.40625 to 1440x1080 at x 240. Any non-positive size returns the picture unscaled at the origin.
PictureArea Letterbox(int outerWidth, int outerHeight, int pictureWidth, int pictureHeight) {
    if (outerWidth <= 0 || outerHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) {
        return PictureArea{0, 0, pictureWidth, pictureHeight};
    }
    if (outerWidth == pictureWidth && outerHeight == pictureHeight) {
        return PictureArea{0, 0, pictureWidth, pictureHeight};
    }
    double scale =
        std::min(static_cast<double>(outerWidth) / pictureWidth, static_cast<double>(outerHeight) / pictureHeight);
    // Truncation could give 0 in a very narrow area, so one unit is kept.
    int width = std::clamp(static_cast<int>(pictureWidth * scale), 1, outerWidth);
    int height = std::clamp(static_cast<int>(pictureHeight * scale), 1, outerHeight);
    return PictureArea{(outerWidth - width) / 2, (outerHeight - height) / 2, width, height};
}

}  // namespace platform
