// ecotrace-sim: the stand-in traceability service.
//   ecotrace-sim --config FILE      serve until SIGINT or SIGTERM
//   ecotrace-sim --hash-password    read a password on standard input, print
//                                   its digest for login/password_hash

#include "tracesim/Senha.h"
#include "tracesim/Servidor.h"

#include <csignal>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    std::string config;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--hash-password") {
            std::string password;
            std::getline(std::cin, password);
            if (password.empty()) {
                std::cerr << "ecotrace-sim: senha vazia\n";
                return 2;
            }
            std::cout << ecotrace::geraHashSenha(password) << '\n';
            return 0;
        }
        if (arg == "--config" && i + 1 < argc) {
            config = argv[++i];
        } else {
            std::cerr << "uso: ecotrace-sim --config ARQUIVO | ecotrace-sim --hash-password\n";
            return 2;
        }
    }
    if (config.empty()) {
        std::cerr << "uso: ecotrace-sim --config ARQUIVO | ecotrace-sim --hash-password\n";
        return 2;
    }
    // The signals are taken by sigwait below, so they are blocked before
    // the server's threads start and inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        ecotrace::Configuracao configuracao = ecotrace::Configuracao::carrega(config);
        const std::string host = configuracao.host;
        ecotrace::Servidor servidor(std::move(configuracao));
        const int port = servidor.inicia();
        std::cout << "ecotrace-sim: atendendo em https://" << host << ':' << port
                  << " (CA: " << servidor.certificados().ca << ")" << std::endl;
        int received = 0;
        sigwait(&signals, &received);
        std::cout << "ecotrace-sim: encerrado (" << strsignal(received) << ")" << std::endl;
    } catch (const std::exception &e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
