#include "platform/graphics/raster_backend.h"

namespace detail {

namespace {
TRasterBackend* InstalledBackend = nullptr;
}

TRasterBackend* RasterBackend() noexcept { return InstalledBackend; }
void SetRasterBackend(TRasterBackend* Value) noexcept { InstalledBackend = Value; }

}  // namespace detail
