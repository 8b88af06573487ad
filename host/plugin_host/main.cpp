/*
 * Reads the arguments, loads the plug-in and runs a scenario line by line against one Session.
 * runLine catches the Failure of an operation, reports it with its line number and tells
 * runScenario by its result whether to go on. Failures of the set-up, and other standard
 * exceptions, travel up to main, which prints them and returns 1.
 */
#include <fmt/core.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <span>

#include "host/plugin_host/failure.h"
#include "host/plugin_host/operations.h"
#include "platform/files/files.h"
#include "platform/files/process.h"

namespace host {
namespace {

// A raw string, printed exactly as it stands, line breaks and indentation included. Its list of
// operations is kept by hand beside kOperations in operations.cpp, so a new operation needs an
// entry in both.
constexpr std::string_view kHelp =
    R"(Usage: plugin_host [--plugin FILE] [--resources DIR] [--language CODE] [--timing] SCENARIO

Loads the plug-in, creates one object with a 640 x 360 target image and a property panel, and
drives it as an application and its operator would. Nothing appears on screen.

  --plugin FILE     the library to load (default: plugin_zor.so beside this program)
  --resources DIR   styles, translations and help (default: resources beside this program); a
                    folder that cannot be read is named on standard error, and the plug-in
                    runs without them
  --language CODE   of menus and labels, such as de (default: en)
  --timing          print "time OPERATION MICROSECONDS" after each operation: the time inside
                    the plug-in, the painting it causes included
  SCENARIO          a file with one operation a line, or - for standard input

Operations. A line that starts with # is a comment; paths are relative to the working folder.
  mode FLAGS                        set the display flags, decimal or 0x...
  set KEY [VALUE]                   set an option; VALUE is the rest of the line
  get KEY                           print "KEY: ANSWER"
  background FILE                   show a PNG, JPEG or TIFF picture; the target takes its size
  click X Y [shift|ctrl]            the left button, in pixels of the target
  drag X0 Y0 X1 Y1 [shift|ctrl]     press it, move, release it
  key NAME                          a letter, a digit, ctrl+LETTER, delete, backspace, enter,
                                    escape, tab, space, left, right, up, down or f1
  menu X Y ENTRY                    the right button, then pick the entry with that text
  command ID                        send a command, as a menu would
  tick [N]                          let N tenths of a second pass (default: 1)
  feed FILE                         metadata: RTP packets, each behind a 16-bit big-endian length
  configure FILE                    hand a configuration to the plug-in
  save FILE                         store its configuration; a failure leaves FILE as it was
  snapshot FILE.png                 write the background with the target drawn over it; a name
                                    ending .jpg or .jpeg writes JPEG, .tif or .tiff TIFF

An operation that fails prints "SCENARIO:LINE: reason" to standard error and ends the program
with status 1. With "try " in front of it, it prints the same and the scenario goes on.
)";

struct Arguments {
  // replace_filename keeps the folder and swaps the last component, so a program at
  // /opt/h/plugin_host looks for /opt/h/plugin_zor.so, whatever the working folder is.
  std::string plugin = platform::modulePath().replace_filename("plugin_zor.so");
  std::string resources = platform::modulePath().replace_filename("resources");
  std::string language = "en";
  std::string scenario;
  bool timing = false;
  bool help = false;
};

// Starts at 1 because the first word is the program's own name. The loop ends at a request for
// help, so words after it are not checked, and a missing scenario is then no error.
Arguments parseArguments(std::span<char*> words) {
  Arguments arguments;
  for (size_t i = 1; i < words.size() && !arguments.help; ++i) {
    const std::string_view word = words[i];
    // Moves the loop's own index on, so that the value is not read again as an argument. The
    // message can still name the option, since word keeps pointing to it.
    const auto value = [&] {
      if (++i == words.size()) throw Failure(fmt::format("{} needs a value", word));
      return words[i];
    };
    if (word == "--plugin") {
      arguments.plugin = value();
    } else if (word == "--resources") {
      arguments.resources = value();
    } else if (word == "--language") {
      arguments.language = value();
    } else if (word == "--timing") {
      arguments.timing = true;
    } else if (word == "--help" || word == "-h") {
      // Only two dashes mark an option here, which lets the single "-" for standard input through
      // as the scenario. A second scenario name is refused by the same branch.
      arguments.help = true;
    } else if (word.starts_with("--") || !arguments.scenario.empty()) {
      throw Failure(fmt::format("unexpected argument \"{}\"; see --help", word));
    } else {
      arguments.scenario = word;
    }
  }
  if (arguments.scenario.empty() && !arguments.help) throw Failure("no scenario given; see --help");
  return arguments;
}

// False when the scenario must stop.
bool runLine(Session& session, const Arguments& arguments, std::string_view text, int lineNumber) {
  ScenarioLine line(text);
  if (line.atEnd()) return true;
  std::string name = line.word("the operation");
  // Looks at the first word only, so "try # note" is no comment but a search for an operation
  // named "#".
  if (name.starts_with('#')) return true;

  const bool mayFail = name == "try";
  bool failed = false;
  // Stays null when the lookup fails, and no time is printed then. An operation that was found and
  // failed half-way still gets its time line.
  Operation operation = nullptr;
  try {
    // Read inside the try block, so that a Failure over the missing name is reported with its line
    // number like that of an operation.
    if (mayFail) name = line.word("the operation");
    operation = findOperation(name);
    operation(session, line);
  } catch (const Failure& failure) {
    std::cerr << fmt::format("{}:{}: {}\n", arguments.scenario, lineNumber, failure.what());
    failed = true;
  }
  // Runs after a failed operation too, and before the time is taken, because the printed time is
  // to include the painting that the operation causes. It stands outside the try block: a Failure
  // from here would end the program even on a line with "try".
  session.pump();

  const auto time = std::chrono::duration_cast<std::chrono::microseconds>(session.takeTimeInside());
  if (arguments.timing && operation) std::cout << fmt::format("time {} {}\n", name, time.count());
  // Whoever writes the scenario into a pipe may be waiting for the answer.
  std::cout.flush();
  return !failed || mayFail;
}

bool runScenario(const Arguments& arguments) {
  std::ifstream file;
  if (arguments.scenario != "-") file.open(arguments.scenario);
  std::istream& scenario = arguments.scenario == "-" ? std::cin : file;
  // A file that could not be opened leaves its stream in a failed state, which shows here, before
  // the plug-in is loaded.
  if (!scenario) throw Failure("cannot read " + arguments.scenario);

  // The plug-in runs without them, as a host would have it run.
  if (!platform::listFolder(arguments.resources)) {
    std::cerr << fmt::format(
        "plugin_host: the resources folder \"{}\" cannot be read; the plug-in runs without its "
        "styles, translations and help\n",
        arguments.resources);
  }
  // Declared before the session and therefore destroyed after it, as the library must outlive the
  // objects that it makes.
  const PluginLibrary library(arguments.plugin);
  Session session(library, arguments.resources, arguments.language);
  std::string text;
  // Blank lines and comments count as well, so the numbers in messages match those in the file.
  for (int lineNumber = 1; std::getline(scenario, text); ++lineNumber) {
    if (!runLine(session, arguments, text, lineNumber)) return false;
  }
  // getline ends the loop in the same way for the end of the input and for a read error; bad()
  // tells the two apart.
  if (scenario.bad()) throw Failure("cannot read " + arguments.scenario);
  // runLine flushes after each operation, so a write that failed has left its mark on the stream
  // by now.
  if (!std::cout) throw Failure("cannot write to standard output");
  return true;
}

}  // namespace
}  // namespace host

// Returns 0 for a finished scenario or for the help, and 1 for anything that stopped the run.
// Failure derives from std::runtime_error, so the one handler covers it along with the library's
// exceptions.
int main(int argc, char** argv) {
  // Beyond a limit of the file size a write then fails, and the file that it was meant to replace stays as it was,
  // rather than the program dying half-way through a file of its own.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    const host::Arguments arguments = host::parseArguments({argv, static_cast<size_t>(argc)});
    if (!arguments.help) return host::runScenario(arguments) ? 0 : 1;
    std::cout << host::kHelp;
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "plugin_host: " << error.what() << '\n';
    return 1;
  }
}
