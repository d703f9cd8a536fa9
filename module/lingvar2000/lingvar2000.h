#pragma once
// TLingvar2000: one language table and the two jobs done with it. Translate looks up one text (letter case of
// ASCII letters ignored) and fills its numbered parameters "<%1%>", "<%2%>" ...; TranslateComponent replaces
// every published string property of a component tree whose value begins with TranslationPrefix ("LV_") by the
// translation of the rest. A text without a translation comes back unchanged but for its parameters.
//
// The table is read from a stream in the ".itl" format (module/lingvar2000/itl_format.h); its bytes are
// Latin-1 and held here as UTF-8. Not thread-safe: GUI thread only.

#include <functional>
#include <string>
#include <vector>

#include "platform/io/streams.h"
#include "platform/runtime/classes.h"

// Called after each successful look-up; TranslateTo holds the result and may be replaced.
using TTranslateEvent =
    std::function<void(TObject* Sender, const std::string& TranslateFrom, std::string& TranslateTo)>;
// Called before an object is translated; setting TranslateIt to false skips the object.
using TTranslateObjectEvent = std::function<void(TObject* Sender, TObject* Obj, bool& TranslateIt)>;

class TLingvar2000 : public TObject {
public:
  // AppName replaces "<%APPNAME%>" in the texts loaded.
  explicit TLingvar2000(const std::string& AppName);
  // With AutoCreateItlFile on, writes the collected missing texts and the loaded table to a file in the
  // current directory (see AutoCreateItlFile); a failure goes to the application's error handler.
  ~TLingvar2000() override;

  // Replaces the table by the one in InStream, read from its start whatever its position. Errors of the
  // stream reach the caller; a malformed table never raises (each piece that ends with "|$$" gives a record).
  void LoadFromStream(TStream& InStream);
  // The translation of s, with "<%j%>" replaced by Params[j-1] (letter case ignored), j = 1, 2 ... in turn.
  // Only a text in the keys' normal form (single blanks, no leading blank, no line break) can match a key;
  // the first of equal keys wins.
  std::string Translate(const std::string& s, const std::vector<std::string>& Params = {});
  // Translates the prefixed string properties of obj, the items of its collection properties, the prefixed
  // lines of its string-list properties (last line first) and the axis settings objects it holds; the
  // property "Name" is never touched.
  void TranslateObject(TObject* obj);
  // TranslateObject on comp, then on each component it owns (index 0 upward), depth first.
  void TranslateComponent(TComponent* comp);

  const std::string& TranslationPrefix() const noexcept { return FTranslationPrefix; }
  void SetTranslationPrefix(const std::string& Value) { FTranslationPrefix = Value; }
  // Collects each missing text as a record of its own; on destruction the collected records, then the loaded
  // ones, are written as "<executable name>.itl" (keys in their normal form, texts expanded).
  bool AutoCreateItlFile() const noexcept { return FAutoCreateItlFile; }
  void SetAutoCreateItlFile(bool Value) { FAutoCreateItlFile = Value; }

  TTranslateEvent OnTranslate;
  TTranslateObjectEvent OnTranslateObject;

private:
  bool HasPrefix(const std::string& S) const;
  void TranslateStringList(TObject* List);
  void WriteAutoCreatedTable() const;

  std::vector<std::string> FFrom;  // normalised keys, in file order
  std::vector<std::string> FTo;    // expanded texts; FTo[i] belongs to FFrom[i]
  std::string FTranslationPrefix = "LV_";
  std::vector<std::string> AutoCreateFileList;
  bool FAutoCreateItlFile = false;
  std::string FCurrentAppname;
};
