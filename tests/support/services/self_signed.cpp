#include "support/services/self_signed.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace quillmere::test {
namespace {

std::string PemOf(X509* certificate) {
    BIO* pem = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(pem, certificate);
    char* bytes = nullptr;
    const long length = BIO_get_mem_data(pem, &bytes);
    std::string text(bytes, length);
    BIO_free(pem);
    return text;
}

}  // namespace

std::unique_ptr<httplib::Server> MakeSelfSignedServer(std::string& pem) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509_set_pubkey(certificate.get(), key.get());
    X509_set_version(certificate.get(), 2);
    X509_EXTENSION* address =
        X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(certificate.get(), address, -1);
    X509_EXTENSION_free(address);
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    pem = PemOf(certificate.get());
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

std::string ServeOnLoopback(httplib::Server& server, bool https,
                            std::function<void(const httplib::Request&, httplib::Response&)> serve,
                            std::thread& thread) {
    const httplib::Server::Handler handler(std::move(serve));
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.set_keep_alive_max_count(1);
    server.set_tcp_nodelay(true);
    const int port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    return (https ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port);
}

void StopServing(httplib::Server& server, std::thread& thread) {
    server.stop();
    thread.join();
}

}  // namespace quillmere::test
