// The busline executable: the command line, then the runner.
#include <exception>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "content/ContentError.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
  app::Options options;
  if (const int status = app::ParseCommandLine(argc, argv, options, std::cout, std::cerr); status >= 0)
    return status;
  try {
    app::Runner runner(options);
    return runner.Run();
  } catch (const content::ContentError& e) {
    // A scene's data file is broken: nothing of that scene was built; the run cannot go on.
    engine::Log::Errorf("{}", e.what());
    std::cerr << "busline: cannot build the scene: " << e.what() << '\n';
    return app::kExitUsage;
  } catch (const std::exception& e) {
    engine::Log::Errorf("uncaught error ended the run: {}", e.what());
    return app::kExitFailed;
  }
}
