#include <gtest/gtest.h>

#include "platform/gui/stdctrls.h"
#include "platform/runtime/rtti.h"

namespace {

std::vector<std::string> Names(const TObject* Obj) {
  std::vector<std::string> names;
  for (const TPropInfo* p : GetPropList(Obj)) names.push_back(p->Name);
  return names;
}

// A form class of a program: not registered, so it is described by its nearest registered ancestor.
class TProgramForm : public TForm {
public:
  using TForm::TForm;
};

TEST(Rtti, ListsInheritedPropertiesFirstAndFallsBackToTheNearestRegisteredAncestor) {
  TLabel label(nullptr);
  TProgramForm form(nullptr);
  TMemo memo(nullptr);
  EXPECT_EQ(Names(&label), (std::vector<std::string>{"Name", "Font", "Hint", "Caption"}));
  EXPECT_EQ(Names(&form), (std::vector<std::string>{"Name", "Font", "Hint", "Caption"}));
  EXPECT_EQ(Names(&memo), (std::vector<std::string>{"Name", "Font", "Hint", "Lines"}));
  EXPECT_TRUE(InheritsFromClass(&form, "TForm"));
  EXPECT_FALSE(InheritsFromClass(&form, "TLabel"));
  EXPECT_TRUE(GetPropList(nullptr).empty());
}

TEST(Rtti, WritesThroughTheRealSetterAndReadsObjects) {
  TLabel label(nullptr);
  const TPropInfo* caption = GetPropInfo(&label, "Caption");
  ASSERT_NE(caption, nullptr);
  SetStrProp(&label, *caption, "a much longer caption than before");
  EXPECT_EQ(label.Caption(), "a much longer caption than before");
  EXPECT_EQ(GetStrProp(&label, *caption), label.Caption());
  EXPECT_GT(label.Width(), 100);  // the auto-sized label followed its caption

  TMemo memo(nullptr);
  memo.Lines()->Add("x");
  TObject* lines = GetObjectProp(&memo, *GetPropInfo(&memo, "Lines"));
  const TStringListAccess* access = StringListAccess(lines);
  ASSERT_NE(access, nullptr);
  access->Put(lines, 0, "y");
  EXPECT_EQ(memo.Lines()->Strings(0), "y");
  EXPECT_EQ(StringListAccess(&memo), nullptr);
  EXPECT_EQ(CollectionAccess(lines), nullptr);
}

}  // namespace
