#pragma once
// The toolkit's application object, made on first need, and the toolkit's backend of the controls.

namespace detail {
class TGuiBackend;

// Installs the backend's services again and makes the application object from the command line when there is
// none yet (InitPlatformGui).
void StartQtApplication(int& argc, char** argv);
void EnsureGuiApplication();
TGuiBackend& QtGuiBackend();
}  // namespace detail
