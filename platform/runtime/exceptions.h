#pragma once
// The runtime's exception base and the errors the platform itself raises.

#include <exception>
#include <string>

// Base of every exception of the system. It carries one message text (UTF-8).
class Exception : public std::exception {
public:
  explicit Exception(std::string Msg) : FMessage(std::move(Msg)) {}
  const std::string& Message() const noexcept { return FMessage; }
  void SetMessage(std::string Msg) { FMessage = std::move(Msg); }
  const char* what() const noexcept override { return FMessage.c_str(); }

private:
  std::string FMessage;
};

// A text could not be converted (StrToInt and friends), or an object could not be assigned to another.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// An invalid floating-point operation, and a real number that does not fit the integer it is converted to.
class EInvalidOp : public Exception {
public:
  using Exception::Exception;
};

// An integer operation that fell outside the range of its type.
class ERangeError : public Exception {
public:
  using Exception::Exception;
};

// Memory could not be allocated.
class EOutOfMemory : public Exception {
public:
  using Exception::Exception;
};

// A failed file operation; ErrorCode is the operating system's error number (errno), or a runtime code.
class EInOutError : public Exception {
public:
  EInOutError(std::string Msg, int Code) : Exception(std::move(Msg)), ErrorCode(Code) {}
  int ErrorCode;
};
