#include <string>

#include "module/commdata/actionlog.h"
#include "module/commdata/metadata.h"
#include "platform/runtime/datetime.h"

namespace {

constexpr std::string_view ProtocolSkeleton =
    "<html><head><title>Quarnelo Action Protocol</title><meta content=\"text/html; charset=iso-8859-1\" "
    "http-equiv=Content-Type></head><body></body></html>";

constexpr std::string_view BodyTag = "<body>";

std::string ProtocolEntry(std::string_view Statement, const std::vector<std::string>& Params) {
  std::string entry = "<p>" + FormatDateTime("yyyy-mm-dd hh:nn:ss", Now()) + ": ";
  entry += Statement;
  if (!Params.empty()) {
    entry += "<ul>";
    for (const std::string& p : Params) entry += "<li>" + p;
    entry += "</ul>";
  }
  entry += "</p>\r\n";
  return entry;
}

std::string ActionLogText(std::string_view Statement, const std::vector<std::string>& Params) {
  std::string text = "    ";
  text += Statement;
  text += ' ';
  for (const std::string& p : Params) text += "; " + p;
  return text;
}

}  // namespace

void TMetaData::InitProtocol(std::string_view Statement, const std::vector<std::string>& Params) {
  DFileProtocol = ProtocolSkeleton;
  AddToProtocol(Statement, Params);
}

void TMetaData::AddToProtocol(std::string_view Statement, const std::vector<std::string>& Params) {
  const std::string entry = ProtocolEntry(Statement, Params);
  const std::size_t body = DFileProtocol.find(BodyTag);
  DFileProtocol.insert(body == std::string::npos ? 0 : body + BodyTag.size(), entry);
  WriteToActionLog(ActionLogText(Statement, Params));
}
