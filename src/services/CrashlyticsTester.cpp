#include "services/CrashlyticsTester.h"

#include <stdexcept>

void CrashlyticsTester::Start() {
  updatesBeforeException = 0;
}

void CrashlyticsTester::Update() {
  if (updatesBeforeException > 0) {
    --updatesBeforeException;
    return;
  }
  updatesBeforeException = 60;
  // Not caught by the game: the engine's recovery and the crash reporter take it.
  throw std::runtime_error("Test exception thrown on purpose by CrashlyticsTester (written by Ayla, QA)");
}
