// A throwaway TLS certificate and key for a test's own https server on 127.0.0.1: self-signed, for
// the address 127.0.0.1, valid for an hour, written as PEM files into a folder of the test's.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace testing_support {

// Constructing the object makes a P-256 key, builds a certificate around it, signs it with that
// same key and writes both as PEM files; afterwards only the two paths remain. The folder must
// already exist, and the files stay there after the object is gone.
struct TestCertificate {
    std::filesystem::path certificate;
    std::filesystem::path key;

    explicit TestCertificate(const std::filesystem::path& folder)
        : certificate(folder / "test-cert.pem"), key(folder / "test-key.pem") {
        EVP_PKEY* pkey = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        if (!pkey || !cert) throw std::runtime_error("could not make a test certificate");
        // The version field counts from zero, so 2 means X.509 v3, the version that allows
        // extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Starting a minute in the past keeps a slightly late clock from finding the certificate
        // not yet valid.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, pkey);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        // A client connecting to an IP address looks for it in the alternative names as an IP
        // entry.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            X509_add_ext(cert, extension, -1);
            X509_EXTENSION_free(extension);
        }
        // The signature covers all the fields above, so every change must come before it.
        X509_sign(cert, pkey, EVP_sha256());
        std::FILE* out = std::fopen(certificate.c_str(), "wb");
        PEM_write_X509(out, cert);
        std::fclose(out);
        out = std::fopen(key.c_str(), "wb");
        PEM_write_PrivateKey(out, pkey, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(out);
        X509_free(cert);
        EVP_PKEY_free(pkey);
    }
};

}  // namespace testing_support
