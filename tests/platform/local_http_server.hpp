/*
 * Accepts connections one after another on a background thread, reads one request from each,
 * records its headers and body, and replies with a status that can be changed while it runs. The
 * test thread reads copies of the records under a lock, while the status and the stop flag are
 * atomics. The constructor returns with the socket already listening, so Url can be used straight
 * away.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace http_test {

// A small HTTP server on 127.0.0.1 and a free port, for one test: it takes each request whole,
// keeps its body and answers with the status the test set. Stopped (and joined) when it goes.
class LocalHttpServer {
public:
    LocalHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        // Raises before the thread is started, so a test fails here with a clear reason instead of
        // later with refused connections.
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        // Started last, once the listener and port are set, because Serve uses the listener at
        // once.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        // Set before the listener is shut down, so the thread finds the flag when its accept
        // fails, and leaves the loop.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    // The thread holds this object's address and the object owns the socket, so a copy could not
    // work.
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
    // Read when a reply is built, so a change also applies to a request that is still arriving.
    void Answer(int status) { status_ = status; }
    std::vector<std::string> Bodies() const {
        std::lock_guard lock(mutex_);
        return bodies_;
    }
    std::vector<std::string> Headers() const {
        std::lock_guard lock(mutex_);
        return headers_;
    }

private:
    void Serve() {
        while (!stopping_) {
            int client = ::accept(listener_, nullptr, nullptr);
            // A failed accept goes back to the loop condition, which is how the thread ends on
            // stopping.
            if (client < 0) continue;
            Handle(client);
            ::close(client);
        }
    }
    void Handle(int client) {
        std::string request;
        char chunk[4096];
        std::size_t headerEnd = std::string::npos, length = 0;
        for (;;) {
            ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
            // A client that leaves before its request is complete gets no reply and leaves no
            // record.
            if (n <= 0) return;
            request.append(chunk, static_cast<std::size_t>(n));
            // Searches the whole text gathered so far, as the blank line may be split between two
            // reads, and stops searching once it is found.
            if (headerEnd == std::string::npos &&
                (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
                std::size_t at = request.find("Content-Length: ");
                // 16 is the length of the searched text, so the number starts right after it. A
                // match beyond the headers belongs to the body and is ignored; without the header
                // the length stays 0.
                if (at != std::string::npos && at < headerEnd) length = std::stoul(request.substr(at + 16));
            }
            // Four bytes of blank line separate headers and body: with headerEnd at 120 and a
            // length of 30, reading stops at 154 bytes.
            if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + length) break;
        }
        {
            // Recorded before the reply goes out, so a client that has its answer can rely on the
            // body being listed. The block frees the lock before sending.
            std::lock_guard lock(mutex_);
            headers_.push_back(request.substr(0, headerEnd));
            bodies_.push_back(request.substr(headerEnd + 4, length));
        }
        // The status is loaded only now. Sending with MSG_NOSIGNAL turns a client that has gone
        // into an error return, where SIGPIPE could end the test process.
        const std::string answer = "HTTP/1.1 " + std::to_string(status_.load()) +
                                   " Status\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> status_{200};
    std::atomic<bool> stopping_{false};
    // Mutable so that the const getters can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_, headers_;
    std::thread thread_;
};

}  // namespace http_test
