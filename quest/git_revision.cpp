#include "quest/git_revision.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace morvane::quest {

namespace {

// Runs `args` (the program found on PATH) with its standard output into
// `out_file` and its errors into `err_file`; its exit status, or -1 when it
// could not be started. No shell: a revision is passed as it was typed.
int RunProgram(const std::vector<std::string>& args, const std::string& out_file,
               const std::string& err_file) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FirstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

bool ExportRevision(const std::string& dir, const std::string& revision,
                    const std::filesystem::path& into, std::string& error) {
    if (revision.empty() || revision[0] == '-' || revision.find(':') != std::string::npos) {
        error = "\"" + revision + "\" is no revision";
        return false;
    }
    const std::string out = (into / ".git-out").string();
    const std::string err = (into / ".git-err").string();
    const std::string tar = (into / ".quest.tar").string();
    const auto failed = [&](const std::string& what) {
        const std::string said = FirstLine(err);
        error = what + (said.empty() ? "" : ": " + said);
        return false;
    };
    // The folder's place in its work tree, so that the revision's tree of
    // that folder is archived wherever the author stands.
    const int prefix_status =
        RunProgram({"git", "-C", dir, "rev-parse", "--show-prefix"}, out, err);
    if (prefix_status < 0)
        return failed("the git program cannot be run");
    if (prefix_status != 0)
        return failed(dir + " is in no Git work tree");
    std::string prefix = FirstLine(out);
    if (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    // From the top of the work tree: in a folder below it, git archive would
    // look for the folder's path inside the folder's own tree.
    if (RunProgram({"git", "-C", dir, "rev-parse", "--show-toplevel"}, out, err) != 0)
        return failed(dir + " is in no Git work tree");
    const std::string top = FirstLine(out);
    if (RunProgram(
            {"git", "-C", top, "archive", "--format=tar", "-o", tar, revision + ":" + prefix}, out,
            err) != 0)
        return failed("git cannot give " + dir + " as it stood at " + revision);
    if (RunProgram({"tar", "-x", "-f", tar, "-C", into.string()}, out, err) != 0)
        return failed("the archive of " + revision + " cannot be unpacked");
    std::error_code ignored;
    for (const std::string& file : {out, err, tar})
        std::filesystem::remove(file, ignored);
    return true;
}

}  // namespace morvane::quest
