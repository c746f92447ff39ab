/*
 * Turns the process arguments into a CommandLine and holds the help text. Parsing is one pass from
 * left to right that fills the fields, followed by checks on how the flags combine, so the order
 * of the flags does not decide whether a combination is accepted. Whatever is refused leaves as
 * std::invalid_argument, which runApplication prints before it exits with status 2.
 */
#include "app/CommandLine.h"

#include "platform/services/AdMediation.h"

#include <stdexcept>

namespace app {

// The defaults in this text are typed by hand: they repeat the ads choice in parseCommandLine, the
// initial scene in CommandLine and the headless seed in runApplication, so a change there needs
// one here.
std::string usageText() {
    return "usage: stagshift [flags]\n"
           "\n"
           "  --help              show this text\n"
           "  --version           print the version\n"
           "  --headless          run without a window, sound device or GL (for scripts and tests)\n"
           "  --offscreen         a hidden window and no sound device: scripts can take screenshots\n"
           "  --script FILE       with --headless or --offscreen: run the console commands of FILE, exit 0\n"
           "                      when all succeed\n"
           "  --console           with --headless or --offscreen: read console commands from standard input\n"
           "  --record FILE       write the game played (in a window, or the commands of --script or\n"
           "                      --console) as a console script that replays it with --headless --seed N\n"
           "                      --script FILE\n"
           "  --seed N            random seed (default 1 when headless)\n"
           "  --data-dir DIR      where the preferences store and the analytics log live\n"
           "                      (default $XDG_DATA_HOME/stagshift or ~/.local/share/stagshift)\n"
           "  --scene NAME        start in this scene instead of \"Splash\"\n"
           "  --ads MODE          the ad stand-in: desktop (rewarded videos only, a thin banner; the\n"
           "                      default in a window), present (every ad ready 0.5 s after a load; the\n"
           "                      default with --headless or --offscreen), absent (no service) or empty (a\n"
           "                      service that never has an ad ready)\n"
           "  --content-dir DIR   read scenes and templates from DIR instead of the installed content\n"
           "  --check-content     load every scene and template, report every mistake, and exit\n"
           "  --verbose           print informational lines on standard error too (by default only\n"
           "                      warnings and errors)\n";
}

// A flag given twice keeps its last value. --help and --version are only noted, so a bad flag
// beside them still throws.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&]() -> const std::string& {
            // "--seed --headless" is a forgotten value, not a seed named "--headless".
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0)
                throw std::invalid_argument(flag + " needs a value");
            // Moves the loop's index onto the value, so call this once per flag. With "--seed 7
            // --verbose", i goes from 0 to 1 here and the loop's own step then lands on
            // "--verbose".
            return args[++i];
        };
        if (flag == "--help" || flag == "-h")
            cl.help = true;
        else if (flag == "--version")
            cl.version = true;
        else if (flag == "--headless")
            cl.headless = true;
        else if (flag == "--offscreen")
            cl.offscreen = true;
        else if (flag == "--console")
            cl.console = true;
        else if (flag == "--check-content")
            cl.checkContent = true;
        else if (flag == "--verbose")
            cl.verbose = true;
        else if (flag == "--script")
            cl.script = value();
        else if (flag == "--record")
            cl.record = value();
        else if (flag == "--data-dir")
            cl.dataDir = value();
        else if (flag == "--content-dir")
            cl.contentDir = value();
        else if (flag == "--scene")
            cl.scene = value();
        else if (flag == "--ads") {
            cl.ads = value();
            // runApplication dereferences the same parse without testing it, so an unknown mode
            // has to stop here.
            if (!platform::parseAdAvailability(cl.ads))
                throw std::invalid_argument("--ads takes desktop, present, absent or empty, not \"" + cl.ads +
                                            "\"");
        } else if (flag == "--seed") {
            const std::string& text = value();
            std::size_t used = 0;
            unsigned long long seed = 0;
            try {
                // std::stoull accepts "-1" and wraps it to 18446744073709551615. front() has a
                // character to read because value() refuses empty text.
                if (text.front() == '-') throw std::invalid_argument("");
                seed = std::stoull(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // "12x" parses as 12 with used at 2 of 3 characters, and "abc" or a number too big for
            // the type throws and leaves 0; both end here.
            if (used != text.size())
                throw std::invalid_argument("--seed takes a whole number of 0 or more, not \"" + text + "\"");
            cl.seed = seed;
        } else
            throw std::invalid_argument("unknown flag \"" + flag + "\" (see --help)");
    }
    if (cl.script && cl.console)
        throw std::invalid_argument("--script and --console cannot be used together");
    if (cl.headless && cl.offscreen)
        throw std::invalid_argument("--headless and --offscreen cannot be used together");
    // Waits until the loop is done, since --headless may follow --ads. Empty can only mean the
    // flag was not given.
    if (cl.ads.empty()) cl.ads = cl.headless || cl.offscreen ? "present" : "desktop";
    // --check-content does not set cl.headless, so it does not satisfy this check.
    if ((cl.script || cl.console) && !cl.headless && !cl.offscreen)
        throw std::invalid_argument(std::string(cl.script ? "--script" : "--console") +
                                    " needs --headless or --offscreen");
    // Offscreen passes without a script, because that run goes through the windowed loop, which
    // feeds the recorder.
    if (cl.record && cl.headless && !cl.script && !cl.console)
        throw std::invalid_argument(
            "--record with --headless needs --script or --console: nothing else is recorded");
    if (cl.record && cl.script) {
        std::error_code ec;
        // Comparing the paths catches the same spelling even when no such file exists;
        // equivalent() catches links and other spellings of one file. With ec, a recording not yet
        // created gives false instead of throwing.
        if (*cl.record == *cl.script || std::filesystem::equivalent(*cl.record, *cl.script, ec))
            throw std::invalid_argument(
                "--record and --script name the same file: the recording would overwrite it");
    }
    return cl;
}

} // namespace app
