// Another running copy of the program, for the tests that need one in a process of its own:
//   second_copy lock <folder>   takes the one-copy lock of the data folder and prints the outcome's kind
//                               ("held", "anotherCopy", "failed");
//   second_copy write <path>    starts writing the file and prints "writing"; the line "commit" puts it
//                               in place and prints "committed" (or the failure).
// Either holds what it took until its input ends.
#include "platform/core/instance_lock.h"
#include "platform_base/whole_file.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const std::string& line)
{
    std::cout << line << std::endl;
}

int lock(const std::string& folder)
{
    const InstanceLock::Outcome outcome = InstanceLock::acquire(folder);
    switch (outcome.kind) {
    case InstanceLock::Outcome::Kind::held:
        say("held");
        break;
    case InstanceLock::Outcome::Kind::anotherCopy:
        say("anotherCopy");
        break;
    case InstanceLock::Outcome::Kind::failed:
        say("failed");
        break;
    }
    for (std::string line; std::getline(std::cin, line);) { }
    return 0;
}

int write(const std::string& path)
{
    try {
        whole_file::Writer file(path);
        file.append("begun by the other copy, ");
        say("writing");
        for (std::string line; std::getline(std::cin, line);)
            if (line == "commit") {
                file.append("ended by it");
                file.commit();
                say("committed");
            }
    } catch (const whole_file::WholeFileError& error) {
        say(error.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode == "lock")
        return lock(argv[2]);
    if (mode == "write")
        return write(argv[2]);
    std::fprintf(stderr, "usage: second_copy lock <folder> | write <path>\n");
    return 2;
}
