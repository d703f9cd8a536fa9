#include "module/lingvar2000/lingvar2000.h"

#include <filesystem>

#include "module/lingvar2000/itl_format.h"
#include "platform/gui/application.h"
#include "platform/io/replace_file.h"
#include "platform/runtime/latin1.h"
#include "platform/runtime/rtti.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/KRD_streams.h"
#include "suite/foundation/KRD_stringl.h"

TLingvar2000::TLingvar2000(const std::string& AppName) : FCurrentAppname(AppName) {}

TLingvar2000::~TLingvar2000() {
  if (FAutoCreateItlFile) detail::RunGuarded(nullptr, [this] { WriteAutoCreatedTable(); });
}

// Read into new lists that replace the table only when the whole stream was read, so a read error keeps the
// table that was there.
void TLingvar2000::LoadFromStream(TStream& InStream) {
  if (InStream.Size() > detail::MaxItlBytes)
    throw EInOutError("Language table: more than the " + std::to_string(detail::MaxItlBytes) +
                          " bytes a language table may take",
                      0);
  std::vector<std::string> from, to;
  InStream.SetPosition(0);
  for (;;) {
    int found = -1;
    const std::string piece = SearchTextInStream(InStream, detail::ItlEndMarker, found);
    if (found != 0) break;
    const detail::TItlRecord raw = detail::CutItlPiece(piece);
    from.push_back(detail::NormaliseItlKey(Latin1ToUtf8(raw.Key)));
    to.push_back(detail::ExpandItlText(Latin1ToUtf8(raw.Text), FCurrentAppname));
  }
  FFrom.swap(from);
  FTo.swap(to);
}

bool TLingvar2000::HasPrefix(const std::string& S) const {
  return S.size() >= FTranslationPrefix.size() && S.compare(0, FTranslationPrefix.size(), FTranslationPrefix) == 0;
}

std::string TLingvar2000::Translate(const std::string& s, const std::vector<std::string>& Params) {
  const std::string k = LowerCase(s);
  std::size_t i = 0;
  while (i < FFrom.size() && FFrom[i] != k) ++i;
  const bool found = i < FFrom.size();
  std::string result = found ? FTo[i] : s;
  for (std::size_t j = 0; j < Params.size(); ++j)
    result = ReplaceSubstring(result, "<%" + IntToStr(static_cast<Int64>(j + 1)) + "%>", Params[j], true);
  if (found) {
    if (OnTranslate) OnTranslate(this, s, result);
  } else if (FAutoCreateItlFile) {
    const std::string line = "[" + s + "]=" + s + "|$$";
    bool known = false;
    for (const std::string& l : AutoCreateFileList) known = known || SameText(l, line);
    if (!known) AutoCreateFileList.push_back(line);
  }
  return result;
}

void TLingvar2000::TranslateObject(TObject* obj) {
  if (obj == nullptr) return;
  bool translateIt = true;
  if (OnTranslateObject) OnTranslateObject(this, obj, translateIt);
  if (!translateIt) return;
  for (const TPropInfo* prop : GetPropList(obj)) {
    if (prop->Kind == tkString) {
      if (prop->Name == "Name") continue;
      const std::string value = GetStrProp(obj, *prop);
      if (HasPrefix(value)) SetStrProp(obj, *prop, Translate(value.substr(FTranslationPrefix.size())));
    } else if (prop->Kind == tkClass) {
      TObject* o = GetObjectProp(obj, *prop);
      if (o == nullptr) continue;
      if (const TCollectionAccess* items = CollectionAccess(o)) {
        for (Integer n = 0; n < items->Count(o); ++n) TranslateObject(items->Items(o, n));
      } else if (InheritsFromClass(o, "TScaleProps")) {
        TranslateObject(o);
      } else if (StringListAccess(o) != nullptr) {
        TranslateStringList(o);
      }
    }
  }
}

void TLingvar2000::TranslateStringList(TObject* List) {
  const TStringListAccess* lines = StringListAccess(List);
  for (Integer n = lines->Count(List) - 1; n >= 0; --n) {
    const std::string line = lines->Get(List, n);
    if (HasPrefix(line)) lines->Put(List, n, Translate(line.substr(FTranslationPrefix.size())));
  }
}

void TLingvar2000::TranslateComponent(TComponent* comp) {
  if (comp == nullptr) return;
  TranslateObject(comp);
  for (Integer n = 0; n < comp->ComponentCount(); ++n) TranslateComponent(comp->Components(n));
}

void TLingvar2000::WriteAutoCreatedTable() const {
  std::error_code ec;
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  const std::string name = detail::AutoCreateItlFileName(exe);
  std::string bytes;
  auto addLine = [&bytes](const std::string& Line) { bytes += Utf8ToLatin1(Line) + "\r\n"; };
  for (const std::string& line : AutoCreateFileList) addLine(line);
  for (std::size_t i = 0; i < FFrom.size(); ++i) addLine("[" + FFrom[i] + "]=" + FTo[i] + "|$$");
  detail::TReplacementFile file(name);
  if (const int error = file.CreateEmpty(); error != 0)
    throw EInOutError("Cannot create the language table \"" + name + "\"", error);
  {
    TFileStream out(file.Name(), fmOpenWrite);
    out.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
  }
  if (const int error = file.Commit(); error != 0)
    throw EInOutError("Cannot write the language table \"" + name + "\"", error);
}
