#pragma once
// A plain file copy and string values of the registry.

#include <string>
#include <string_view>

#include "platform/registry.h"

// Copies SourceName to DestName by the platform's copy; an existing DestName is replaced only when Overwrite.
// True on success.
bool CopySingleFile(std::string_view SourceName, std::string_view DestName, bool Overwrite);

// The string value Name of Key under RootKey (0 keeps HKEY_CURRENT_USER); "" when the key cannot be opened or the
// value does not exist. Nothing is created. A value that is not text raises ERegistryException.
std::string ReadRegistryString(HKEY RootKey, std::string_view Key, std::string_view Name);
// Stores Value as the string value Name of Key under RootKey (0 keeps HKEY_CURRENT_USER), creating the key when
// it is missing. A failure raises ERegistryException.
void WriteRegistryString(HKEY RootKey, std::string_view Key, std::string_view Name, std::string_view Value);
