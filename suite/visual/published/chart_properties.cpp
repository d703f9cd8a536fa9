#include "suite/visual/published/chart_properties.h"

#include "platform/runtime/rtti.h"
#include "suite/visual/dodari/contour.h"
#include "suite/visual/dodari/scaleprops.h"

namespace detail {

bool RegisterChartProperties() {
  static const bool registered =
      RegisterClass<TScaleProps, TPersistent>("TScaleProps")
          .String("Caption", &TScaleProps::Caption, &TScaleProps::SetCaption)
          .String("ScaleInscript", &TScaleProps::ScaleInscript, &TScaleProps::SetScaleInscript)
          .String("UserTickText", &TScaleProps::UserTickText, &TScaleProps::SetUserTickText)
          .Registered() &&
      RegisterClass<TContourPlot, TControl>("TContourPlot")
          .String("Caption", &TContourPlot::Caption, &TContourPlot::SetCaption)
          .Object("ScaleX", &TContourPlot::ScaleX)
          .Object("ScaleY", &TContourPlot::ScaleY)
          .Registered();
  return registered;
}

}  // namespace detail
