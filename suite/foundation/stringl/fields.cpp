#include "suite/foundation/stringl/fields.h"

#include "platform/runtime/strings.h"

bool QuotedFieldStep(char Ch, char QuoteChar, std::string& Field, TQuotedStrState& State) {
  const auto code = static_cast<unsigned char>(Ch);
  TQuotedStrState next = State;
  switch (State) {
    case vsStart:
      if (code <= 32)
        next = vsStart;
      else if (Ch == QuoteChar)
        next = vs1stQuote;
      else {
        Field += Ch;
        next = vsNormal;
      }
      break;
    case vs1stQuote:
      if (code < 32) {
        next = vsEnd;
      } else {
        Field += Ch;
        next = Ch == QuoteChar ? vsNormal : vsQuote;
      }
      break;
    case vsQuote:
      if (code > 32 && Ch == QuoteChar)
        next = vsNormal;
      else
        Field += Ch;
      break;
    case vsNormal:
      if (code <= 32)
        next = vsEnd;
      else if (Ch == QuoteChar)
        next = vs1stQuote;
      else
        Field += Ch;
      break;
    case vsEnd:
      next = vsStart;
      break;
  }
  if (next == vsEnd) {
    State = vsStart;
    return true;
  }
  State = next;
  return false;
}

std::string ValueOfNamedKey(std::string_view Key, int StartPos, char Separator, char Terminator,
                            std::string_view Text) {
  enum TScan { Name, QuotedName, Value, QuotedValue, Check };
  TScan state = Name;
  std::string name, value;
  // A character read in state Name; after a failed check a Separator only ends the pair, like a Terminator.
  auto nameChar = [&](char c, bool separatorEnds) {
    if (c == '"') {
      state = QuotedName;
    } else if (c == Terminator || (separatorEnds && c == Separator)) {
      name.clear();
      value.clear();
    } else if (c == Separator) {
      state = Value;
    } else {
      name += c;
    }
  };
  for (std::size_t i = static_cast<std::size_t>(StartPos < 1 ? 1 : StartPos) - 1; i < Text.size(); ++i) {
    const char c = Text[i];
    switch (state) {
      case Name:
        nameChar(c, false);
        break;
      case QuotedName:
        if (c == '"')
          state = Name;
        else
          name += c;
        break;
      case Value:
        if (c == '"')
          state = QuotedValue;
        else if (c == Terminator || c == Separator)
          state = Check;
        else
          value += c;
        break;
      case QuotedValue:
        if (c == '"')
          state = Value;
        else
          value += c;
        break;
      case Check:
        if (SameText(name, Key)) return value;
        name.clear();
        value.clear();
        state = Name;
        nameChar(c, true);
        break;
    }
  }
  return SameText(name, Key) ? value : std::string();
}
