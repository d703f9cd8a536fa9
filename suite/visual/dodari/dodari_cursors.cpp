// The chart's four mouse cursors, 32 x 32 two-colour pictures ('#' black, '.' white, ' ' clear) registered
// in the screen's cursor table under the numbers the mouse actions use.

#include "suite/visual/dodari/dodari_cursors.h"

#include <array>
#include <mutex>
#include <string_view>

#include "platform/gui/cursors.h"

namespace {

// An open hand (panning); hot spot in the palm.
const TCursorImage CurHand{{
    "                                ",
    "                                ",
    "                                ",
    "            ......              ",
    "            .####.....          ",
    "        .....#..#####.          ",
    "        .#####..##..#.          ",
    "        .#..##..##..#.....      ",
    "        .#..##..##..#####.      ",
    "        .#..##..##..##..#.      ",
    "        .#..##..##..##..#.      ",
    "        .#..##..##..##..#.      ",
    "   ...  .#..##..##..##..#.      ",
    "   .#....#..##..##..##..#.      ",
    "   ..##..#..##..##..##..#.      ",
    "    ..##.#..##..##..##..#.      ",
    "     ..###..##..##..##..#..     ",
    "      .###..##..##..##..##.     ",
    "      ..#................#.     ",
    "       .#..             .#.     ",
    "       .##.             .#.     ",
    "       .#..             .#.     ",
    "       ..#.             .#.     ",
    "        .#.             .#.     ",
    "        .#.             .#.     ",
    "        .#.             .#.     ",
    "        .#...............#.     ",
    "        .#################.     ",
    "        ...................     ",
    "                                ",
    "                                ",
    "                                ",
  }, 15, 15};

// A magnifier (the zoom actions): its glass, rows and columns GlassTop..GlassTop + 10 and GlassLeft..GlassLeft +
// 10, is left clear for what each zoom cursor shows there.
const std::array<std::string_view, 32> MagnifierRows{{
    "                                ",
    "                                ",
    "       .........                ",
    "      ..#######..               ",
    "    ...#########...             ",
    "    .###.......###.             ",
    "   ..#           #..            ",
    "  ..##           ##..           ",
    "  .##.           .##.           ",
    "  .##.           .##.           ",
    "  .##.           .##.           ",
    "  .##.           .##.           ",
    "  .##.           .##.           ",
    "  .##.           .##.           ",
    "  .##.           .##.           ",
    "  ..##           ##..           ",
    "   ..#           ##..           ",
    "    .###.......#####..          ",
    "    ...##############..         ",
    "      ..#######..#####..        ",
    "       ...........#####..       ",
    "                 ..#####..      ",
    "                  ..#####..     ",
    "                   ..#####..    ",
    "                    ..#####.    ",
    "                     ..####.    ",
    "                      ..###.    ",
    "                       .....    ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
}};
constexpr std::size_t GlassTop = 6, GlassLeft = 6;

// The magnifier with Glass (11 rows of 11 characters, the glass's rim included) in its glass; hot spot in the
// glass's middle.
TCursorImage Magnifier(const std::array<std::string_view, 11>& Glass) {
  TCursorImage image{{MagnifierRows.begin(), MagnifierRows.end()}, 11, 11};
  for (std::size_t i = 0; i < Glass.size(); ++i) image.Rows[GlassTop + i].replace(GlassLeft, Glass[i].size(), Glass[i]);
  return image;
}

// A window frame (zoom to a window).
const TCursorImage CurZoomWindow = Magnifier({{
    "#.........#",
    ".#########.",
    ".#.......#.",
    ".#.     .#.",
    ".#.     .#.",
    ".#.     .#.",
    ".#.     .#.",
    ".#.     .#.",
    ".#.......#.",
    ".#########.",
    "#.........#",
}});

// A four-way arrow (zoom by dragging).
const TCursorImage CurZoomDrag = Magnifier({{
    "#..     ..#",
    "..  ...  ..",
    ".  ..#..  .",
    "  ..###..  ",
    " ..#.#.#.. ",
    " .#######. ",
    " ..#.#.#.. ",
    "  ..###..  ",
    ".  ..#..  .",
    "..  ...  ..",
    "#..     ..#",
}});

// A point (zoom to a window, orientation kept).
const TCursorImage CurZoomPoint = Magnifier({{
    "#..     ..#",
    "..       ..",
    ".         .",
    "   .....   ",
    "   .###.   ",
    "   .###.   ",
    "   .###.   ",
    "   .....   ",
    ".         .",
    "..       ..",
    "#..     ..#",
}});

}  // namespace

void RegisterChartCursors() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterScreenCursor(crChartHand, CurHand);
    RegisterScreenCursor(crChartZoomWindow, CurZoomWindow);
    RegisterScreenCursor(crChartZoomDrag, CurZoomDrag);
    RegisterScreenCursor(crChartZoomPoint, CurZoomPoint);
  });
}
