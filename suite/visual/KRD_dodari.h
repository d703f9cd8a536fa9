#pragma once
// The chart base class TCustomDOdari with its axis settings, layer joins, background settings
// and text labels; the contour plot TContourPlot.

#include "suite/visual/dodari/bakgndimg.h"
#include "suite/visual/dodari/contour.h"
#include "suite/visual/dodari/dodari.h"
#include "suite/visual/dodari/dodari_types.h"
#include "suite/visual/dodari/jointlayers.h"
#include "suite/visual/dodari/scaleprops.h"
#include "suite/visual/published/chart_properties.h"

// Every program that places a chart has the chart's published properties registered before its forms exist.
namespace {
[[maybe_unused]] const bool chartPropertiesRegistered = detail::RegisterChartProperties();
}  // namespace
