// The local publisher service: `publisher_service --folder DIR [--port N] [--seed-file FILE]
// [--configuration-folder DIR]` (the last two in place of the settings' "seedFile" and
// "configurationFolder"). Prints the port it listens on as its first output line, then serves
// until its standard input closes or it is told to stop (SIGTERM, SIGINT).
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "online/server/PublisherServer.h"

namespace {

volatile sig_atomic_t stopRequested = 0;

void OnStop(int) {
    stopRequested = 1;
}

int Usage() {
    std::cerr << "usage: publisher_service --folder DIR [--port N] [--seed-file FILE] [--configuration-folder DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Publisher::PublisherServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--folder" && i + 1 < argc) {
            options.Folder = argv[++i];
        } else if (arg == "--seed-file" && i + 1 < argc && *argv[i + 1] != '\0') {
            options.SeedFile = argv[++i];
        } else if (arg == "--configuration-folder" && i + 1 < argc && *argv[i + 1] != '\0') {
            options.ConfigurationFolder = argv[++i];
        } else if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || port < 0 || port > 65535) return Usage();
            options.Port = static_cast<int>(port);
        } else if (arg == "--help") {
            Usage();
            return 0;
        } else {
            return Usage();
        }
    }
    if (options.Folder.empty()) return Usage();

    struct sigaction action {};
    action.sa_handler = OnStop;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);

    auto server = Publisher::PublisherServer::Start(options);
    if (!server) {
        std::cerr << "publisher_service: " << server.GetError().Message() << "\n";
        return 1;
    }
    std::cout << (*server)->Port() << std::endl;

    // Standard input closing means the parent is gone: stop with it.
    while (!stopRequested) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&input, 1, 200);
        if (ready > 0) {
            char buffer[256];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) break;
        } else if (ready < 0 && errno != EINTR) {
            break;
        }
    }
    (*server)->Stop();
    return 0;
}
