#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "suite/foundation/KRD_krdbase.h"

namespace {

// Counts the OnChange events of a settings object and checks their sender.
template <class T>
struct EventCounter {
  explicit EventCounter(T& Object) : Target(&Object) {
    Object.OnChange = [this](TObject* Sender) {
      EXPECT_EQ(Sender, Target);
      ++Count;
    };
  }
  T* Target;
  int Count = 0;
};

TEST(CrossHair, NewCrossHairIsAllZeroAndEverySetterFires) {
  TCrossHair ch;
  EXPECT_EQ(ch.Layer(), 0);
  EXPECT_EQ(ch.Mode(), chOff);
  EXPECT_EQ(ch.LineType(), psSolid);
  EXPECT_EQ(ch.LineWid(), 0);
  EXPECT_EQ(ch.Color(), 0);
  EventCounter<TCrossHair> events(ch);
  ch.SetPosX(0);  // unchanged, still fires
  ch.SetPosY(1.5);
  ch.SetColor(clRed);
  ch.SetMode(chBoth);
  ch.SetLineType(psDot);
  ch.SetLineWid(1);
  EXPECT_EQ(events.Count, 6);
  const struct {
    Integer Set, Stored;
  } layers[] = {{0, 1}, {17, 16}, {-5, 1}, {4, 4}};
  for (const auto& l : layers) {
    SCOPED_TRACE(l.Set);
    const int before = events.Count;
    ch.SetLayer(l.Set);
    EXPECT_EQ(ch.Layer(), l.Stored);
    EXPECT_EQ(events.Count, before + 1);
  }
}

TEST(CrossHair, AssignCopiesSettingsAndHandlerWithoutFiring) {
  TCrossHair src, dst;
  int srcEvents = 0, dstEvents = 0;
  src.SetLayer(3);
  src.SetColor(clBlue);
  src.SetMode(chCrossBox);
  src.SetLineType(psDashDotDot);
  src.SetLineWid(2);
  src.SetPosX(1.25);
  src.OnChange = [&](TObject*) { ++srcEvents; };
  dst.OnChange = [&](TObject*) { ++dstEvents; };
  dst.Assign(&src);
  EXPECT_EQ(srcEvents + dstEvents, 0);
  EXPECT_EQ(dst.Layer(), 3);
  EXPECT_EQ(dst.Color(), clBlue);
  EXPECT_EQ(dst.Mode(), chCrossBox);
  EXPECT_EQ(dst.LineType(), psDashDotDot);
  EXPECT_EQ(dst.LineWid(), 2);
  EXPECT_EQ(dst.PosX(), 1.25);
  dst.SetPosY(2);
  EXPECT_EQ(srcEvents, 1) << "the target now calls the source's handler";
  EXPECT_EQ(dstEvents, 0);
  TDTLabel other;
  EXPECT_THROW(dst.Assign(&other), EConvertError);
}

TEST(DTLabel, ChangeEventsFollowEachSettersRule) {
  TDTLabel dt;
  EXPECT_EQ(dt.DateSeparator(), 0);
  EXPECT_EQ(dt.DateOrder(), doMMDDYY);
  EventCounter<TDTLabel> events(dt);
  const struct {
    const char* Name;
    std::function<void()> Set;
    int Fires;
  } cases[] = {
      {"TimeFormat unchanged", [&] { dt.SetTimeFormat(tfHHMMSS); }, 1},
      {"DateOrder unchanged", [&] { dt.SetDateOrder(doMMDDYY); }, 1},
      {"DateSeparator unchanged", [&] { dt.SetDateSeparator(0); }, 0},
      {"DateSeparator new", [&] { dt.SetDateSeparator('-'); }, 1},
      {"DateSeparator again", [&] { dt.SetDateSeparator('-'); }, 0},
      {"TimeSeparator new", [&] { dt.SetTimeSeparator(':'); }, 1},
      {"YearLength new", [&] { dt.SetYearLength(ylYYYY); }, 1},
      {"YearLength again", [&] { dt.SetYearLength(ylYYYY); }, 0},
      {"MonthName new", [&] { dt.SetMonthName(true); }, 1},
      {"MonthName again", [&] { dt.SetMonthName(true); }, 0},
      {"DateForTime new", [&] { dt.SetDateForTime(dtOnePerDay); }, 1},
      {"DateForTime again", [&] { dt.SetDateForTime(dtOnePerDay); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const int before = events.Count;
    c.Set();
    EXPECT_EQ(events.Count - before, c.Fires);
  }
  EXPECT_EQ(dt.DateSeparator(), '-');
  EXPECT_EQ(dt.TimeSeparator(), ':');

  TDTLabel copy;
  int copyEvents = 0;
  copy.OnChange = [&](TObject*) { ++copyEvents; };
  const int before = events.Count;
  copy.Assign(&dt);
  EXPECT_EQ(events.Count, before);
  EXPECT_EQ(copyEvents, 0);
  EXPECT_EQ(copy.YearLength(), ylYYYY);
  EXPECT_TRUE(copy.MonthName());
  EXPECT_EQ(copy.DateForTime(), dtOnePerDay);
}

TEST(TextLabel, DefaultsAfterCreate) {
  TCustomTextLabel l;
  EXPECT_EQ(l.PosX(), 100.0);
  EXPECT_EQ(l.PosY(), 10.0);
  EXPECT_EQ(l.Layer(), 1);
  EXPECT_EQ(l.ColorShadow(), 0x808080);
  EXPECT_EQ(l.ColorBkg(), 0xC0C0C0);
  EXPECT_EQ(l.ColorBorder(), 0);
  EXPECT_EQ(l.Alignment(), taCenter);
  EXPECT_EQ(l.VerticalAlignment(), vaBottom);
  EXPECT_EQ(l.AttachToData(), tlamNone);
  EXPECT_EQ(l.Mode(), tlsimple);
  EXPECT_TRUE(l.Visible());
  EXPECT_FALSE(l.Transparent());
  EXPECT_TRUE(l.Caption().empty());
  ASSERT_NE(l.Font(), nullptr);
}

TEST(TextLabel, LayerOutsideTheRangeIsIgnoredAndCaptionLosesControlCharacters) {
  TCustomTextLabel l;
  EventCounter<TCustomTextLabel> events(l);
  l.SetLayer(0);
  l.SetLayer(17);
  EXPECT_EQ(l.Layer(), 1);
  EXPECT_EQ(events.Count, 0);
  l.SetLayer(16);
  EXPECT_EQ(l.Layer(), 16);
  EXPECT_EQ(events.Count, 1);
  l.SetCaption("a\tb\r\nc");
  EXPECT_EQ(l.Caption(), "a b \nc");
  l.SetPosX(100.0);
  l.SetVisible(true);
  EXPECT_EQ(events.Count, 4) << "unchanged values fire too";
}

TEST(TextLabel, FontIsOwnedAndCopiedNotShared) {
  TCustomTextLabel l;
  struct {
    int Count = 0;
    TObject* Sender = nullptr;
  } events;
  l.OnChange = [&](TObject* Sender) {
    ++events.Count;
    events.Sender = Sender;
  };
  TFont f;
  f.SetName("DejaVu Serif");
  f.SetSize(14);
  l.SetFont(&f);
  EXPECT_EQ(events.Count, 1);
  EXPECT_NE(l.Font(), &f);
  EXPECT_EQ(l.Font()->Name(), "DejaVu Serif");
  f.SetSize(20);
  EXPECT_EQ(l.Font()->Size(), 14);

  TCustomTextLabel copy;
  int copyEvents = 0;
  copy.OnChange = [&](TObject*) { ++copyEvents; };
  l.SetCaption("x\ny");
  l.SetMode(tlShadow);
  l.SetShadowDx(3);
  const int before = events.Count;
  copy.Assign(&l);
  EXPECT_EQ(events.Count, before);
  EXPECT_EQ(copyEvents, 0);
  EXPECT_EQ(copy.Caption(), "x\ny");
  EXPECT_EQ(copy.Mode(), tlShadow);
  EXPECT_EQ(copy.ShadowDx(), 3);
  EXPECT_EQ(copy.Font()->Size(), 14);
  EXPECT_NE(copy.Font(), l.Font());
  copy.SetPosY(1);
  EXPECT_EQ(events.Count, before + 1) << "the copy calls the source's handler";
  EXPECT_EQ(events.Sender, &copy);
}

}  // namespace
