#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "suite/visual/KRD_Scale.h"
#include "tests/visual/scale_render_support.h"

namespace {

using Strings = std::vector<std::string>;
using testsupport::TRenderedScale;

TEST(ScaleTicks, LinearScaleRecordsMinorAndMajorTicksByOrientation) {
  for (TScaleType type : {sctYL, sctXB}) {
    SCOPED_TRACE(type);
    TScale s(nullptr);
    s.SetScaleType(type);
    TRenderedScale r;
    r.Render(s);
    EXPECT_EQ(r.Texts(), (Strings{"0", "20", "40", "60", "80", "100"}));
    EXPECT_EQ(r.Ticks.size(), 27u);  // 21 minor ticks every 5, then 6 major ones
    EXPECT_EQ(s.NumTicks(), type == sctYL ? 27 : 21);
    EXPECT_EQ(s.GetTickPos(2), 5);
  }
}

TEST(ScaleTicks, LinearLabelFormatsFollowTheRange) {
  struct Case {
    double lo, hi;
    Integer decPlaces;
    Strings texts;
  } cases[] = {
      {-1, 1, -2, {"-1.00", "-0.50", "0.00", "0.50", "1.00"}},
      {0, 2000000, -2, {"0.0", " 5.0E+05", " 1.0E+06", " 1.5E+06", " 2.0E+06"}},
      {0, 1, 0, {"0", "", "", "", "", "1"}},
      {100, 0, -2, {"100", "80", "60", "40", "20", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
    TScale s(nullptr);
    s.SetScaleType(sctYL);
    s.SetRange(c.lo, c.hi);
    s.SetDecPlaces(c.decPlaces);
    TRenderedScale r;
    r.Render(s);
    EXPECT_EQ(r.Texts(), c.texts);
  }
}

TEST(ScaleTicks, TheSnappedZeroReachesTheLabelEvent) {
  TScale s(nullptr);
  s.SetRange(-0.3, 0.3);
  TRenderedScale r;
  r.Render(s);
  bool sawZero = false;
  for (const auto& l : r.Labels)
    if (l.second == "0.00") {
      sawZero = true;
      EXPECT_EQ(l.first, 0);
    }
  EXPECT_TRUE(sawZero);
}

TEST(ScaleTicks, UserTextsAndInscriptions) {
  TScale s(nullptr);
  s.SetRange(0, 4);
  s.SetLabelType(ftUserText);
  s.SetUserTickText("a|b|c");
  TRenderedScale r;
  r.Render(s);
  EXPECT_EQ(r.Texts(), (Strings{"a", "b", "c", "c", "c"}));

  s.SetLabelType(ftNum);
  s.SetScaleInscript("<&>");
  r.Render(s);
  EXPECT_EQ(r.Texts().at(1), "<1.0>");
  s.SetScaleInscript("$");
  r.Render(s);
  EXPECT_EQ(r.Texts().at(1), "$1.0");

  s.SetLabelType(ftNoFigs);
  r.Render(s);
  EXPECT_TRUE(r.Labels.empty());
  EXPECT_FALSE(r.Ticks.empty());
}

TEST(ScaleTicks, LogarithmicScaleLabelsDecadesAndWithMoreTicksTwoAndFive) {
  TScale s(nullptr);
  s.SetScaleType(sctYL);
  s.SetRange(1, 1000);
  s.SetLogarithmic(true);
  TRenderedScale r;
  r.Render(s);
  EXPECT_EQ(r.Texts(), (Strings{"1", "10", "100", "1000"}));
  EXPECT_EQ(s.NumTicks(), 4);

  s.SetMinTicks(5);
  r.Render(s);
  EXPECT_EQ(r.Texts(), (Strings{"1", "2", "5", "10", "20", "50", "100", "200", "500", "1000"}));
  EXPECT_EQ(s.NumTicks(), 28);
  s.SetShortTicks(false);
  r.Render(s);
  EXPECT_EQ(s.NumTicks(), 10);

  // Horizontal: without short ticks the unlabelled positions are visited but not recorded.
  s.SetScaleType(sctXB);
  r.Render(s);
  EXPECT_EQ(s.NumTicks(), 10);
  EXPECT_EQ(r.Ticks.size(), 28u);
}

TEST(ScaleTicks, LogarithmicSpecialRanges) {
  TScale s(nullptr);
  s.SetRange(0.01, 100);
  s.SetLogarithmic(true);
  s.SetDecPlaces(-3);
  TRenderedScale r;
  r.Render(s);
  EXPECT_EQ(r.Texts(), (Strings{"-2", "-1", "0", "1", "2"}));

  s.SetDecPlaces(-2);
  r.Render(s);
  EXPECT_EQ(r.Texts(), (Strings{"0.01", "0.1", "1", "10", "100"}));

  // Less than a decade: linear ticks.
  s.SetRange(2, 8);
  r.Render(s);
  EXPECT_EQ(r.Texts().front(), "2.0");
  EXPECT_EQ(r.Texts().size(), 7u);

  // An end at or below zero on a flag set beforehand: linear ticks, nothing endless.
  s.SetRange(-10, 10);
  r.Render(s);
  EXPECT_FALSE(r.Labels.empty());
}

TEST(ScaleTicks, TimeScaleLabelsHoursMinutesAndSeconds) {
  TScale s(nullptr);
  s.SetScaleType(sctYL);
  s.SetLabelType(ftTime);
  s.SetRange(0, 3600);
  TRenderedScale r;
  r.Render(s);
  EXPECT_EQ(r.Texts(), (Strings{" 00:00:00", " 00:20:00", " 00:40:00", " 01:00:00"}));
  EXPECT_EQ(s.NumTicks(), 23);  // 19 minor ticks every 200 s and the 4 major ones
  EXPECT_EQ(s.GetTickPos(2), 200);
  // Horizontally the major values are recorded once, as minor ticks.
  s.SetScaleType(sctXB);
  r.Render(s);
  EXPECT_EQ(s.NumTicks(), 19);
  EXPECT_EQ(r.Texts().size(), 4u);
  s.SetScaleType(sctYL);

  s.SetRange(0, 0.3);
  r.Render(s);
  const Strings subSecond = r.Texts();
  EXPECT_NE(std::find(subSecond.begin(), subSecond.end(), " 00:00:00.100"), subSecond.end());

  s.SetRange(-30, 30);
  r.Render(s);
  EXPECT_EQ(r.Texts(), (Strings{"-00:00:20", " 00:00:00", " 00:00:20"}));
  EXPECT_EQ(s.GetTickPos(1), -30);
  EXPECT_EQ(s.GetTickPos(13), 30);

  // Wider than the table: a number scale.
  s.SetRange(0, 400000);
  r.Render(s);
  EXPECT_EQ(r.Texts().front(), "0.0");
  EXPECT_EQ(r.Texts().back().find(':'), std::string::npos);
}

}  // namespace
