#include "platform/graphics/raster_backend.h"

namespace detail {

namespace {
TRasterBackend* InstalledRasterBackend = nullptr;
}

TRasterBackend* RasterBackend() noexcept { return InstalledRasterBackend; }
void SetRasterBackend(TRasterBackend* Value) noexcept { InstalledRasterBackend = Value; }

}  // namespace detail
