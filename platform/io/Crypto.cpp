/*
 * Wraps OpenSSL's ciphers and digests in calls over byte views. The DES and AES entry points each
 * pick a fetched cipher with its key and vector sizes, then share runCipher, which checks the
 * sizes and drives one context from start to final block. Fetched ciphers are set up at first use
 * and kept for the process. Cipher errors come back as failures carrying OpenSSL's reason, while a
 * digest error is thrown.
 */
#include "io/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/provider.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

// Single DES lives only in the legacy provider. Loading that into the global context would
// drop the default provider for everybody else (HTTPS included), so DES gets a private one.
struct LegacyCiphers {
    OSSL_LIB_CTX* context = nullptr;
    EVP_CIPHER* desCbc = nullptr;
    std::string error;

    // Stops at the first step that fails, leaving desCbc null and the cause in error. des() tests
    // desCbc to tell whether the setup worked.
    LegacyCiphers() {
        context = OSSL_LIB_CTX_new();
        if (!context) {
            error = "could not create an OpenSSL library context";
            return;
        }
        // Loaded providers stay for the life of the process, like the context.
        if (!OSSL_PROVIDER_load(context, "legacy") || !OSSL_PROVIDER_load(context, "default")) {
            error = "the OpenSSL legacy provider could not be loaded";
            ERR_clear_error();
            return;
        }
        desCbc = EVP_CIPHER_fetch(context, "DES-CBC", nullptr);
        if (!desCbc) {
            error = "the legacy provider offers no DES-CBC";
            ERR_clear_error();
        }
    }
};

// The static is built once even when threads arrive together, and a failed setup is not tried
// again.
const LegacyCiphers& legacy() {
    static const LegacyCiphers ciphers;
    return ciphers;
}

// A null context means OpenSSL's global one. A failed fetch stays null for the process, and aes()
// reports it.
const EVP_CIPHER* aes256Cbc() {
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return cipher;
}

// Takes the oldest error in this thread's queue and drops the rest, so a later call does not
// report them.
std::string lastOpenSslReason() {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    const char* reason = code ? ERR_reason_error_string(code) : nullptr;
    return reason ? reason : "unknown OpenSSL error";
}

struct CipherInfo {
    const char* name;
    const EVP_CIPHER* cipher;
    std::size_t keySize, ivSize;
};

Result<Bytes> runCipher(const CipherInfo& cipher, ByteView key, ByteView iv, ByteView in, bool encrypt) {
    std::string name = cipher.name;
    std::string operation = name + (encrypt ? " encryption" : " decryption");
    if (key.size() != cipher.keySize)
        return Failure{name + " needs a key of " + std::to_string(cipher.keySize) + " bytes, got " +
                       std::to_string(key.size())};
    if (iv.size() != cipher.ivSize)
        return Failure{name + " needs an initialisation vector of " + std::to_string(cipher.ivSize) +
                       " bytes, got " + std::to_string(iv.size())};

    // Errors left by earlier OpenSSL calls on this thread would otherwise be reported as the
    // reason for this one.
    ERR_clear_error();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (!ctx || !EVP_CipherInit_ex2(ctx.get(), cipher.cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr))
        return Failure{operation + " could not start: " + lastOpenSslReason()};

    // Padding adds at most one block. Encrypting 20 bytes with AES gives a buffer of 36, of which
    // the update fills 16 and the final call 16, and the resize below cuts it to 32.
    Bytes out(in.size() + static_cast<std::size_t>(EVP_CIPHER_CTX_get_block_size(ctx.get())));
    int written = 0, last = 0;
    // EVP takes int lengths; feed large inputs in pieces.
    constexpr std::size_t piece = 1 << 30;
    std::size_t done = 0, total = 0;
    // The body runs once even for empty input. Encryption then still yields one whole block of
    // padding from the final call.
    do {
        std::size_t n = std::min(piece, in.size() - done);
        if (!EVP_CipherUpdate(ctx.get(), out.data() + total, &written, in.data() + done, static_cast<int>(n)))
            return Failure{operation + " failed: " + lastOpenSslReason()};
        done += n;
        total += static_cast<std::size_t>(written);
    } while (done < in.size());
    // When decrypting, the padding is checked here, so a wrong key usually shows only at this
    // point. The bytes already in out are dropped with the failure.
    if (!EVP_CipherFinal_ex(ctx.get(), out.data() + total, &last))
        return Failure{operation + " failed: " + lastOpenSslReason()};
    out.resize(total + static_cast<std::size_t>(last));
    return out;
}

Result<Bytes> des(ByteView key, ByteView iv, ByteView in, bool encrypt) {
    const auto& l = legacy();
    if (!l.desCbc) return Failure{"DES-CBC is not available: " + l.error};
    return runCipher({"DES-CBC", l.desCbc, 8, 8}, key, iv, in, encrypt);
}

Result<Bytes> aes(ByteView key, ByteView iv, ByteView in, bool encrypt) {
    if (!aes256Cbc()) return Failure{"AES-256-CBC is not available"};
    return runCipher({"AES-256-CBC", aes256Cbc(), 32, 16}, key, iv, in, encrypt);
}

} // namespace

void prepareDesCbc() { legacy(); }

Result<Bytes> desCbcEncrypt(ByteView key, ByteView iv, ByteView plain) {
    return des(key, iv, plain, true);
}
Result<Bytes> desCbcDecrypt(ByteView key, ByteView iv, ByteView cipher) {
    return des(key, iv, cipher, false);
}
Result<Bytes> aes256CbcEncrypt(ByteView key, ByteView iv, ByteView plain) {
    return aes(key, iv, plain, true);
}
Result<Bytes> aes256CbcDecrypt(ByteView key, ByteView iv, ByteView cipher) {
    return aes(key, iv, cipher, false);
}

Bytes hmacSha256(ByteView key, ByteView data) {
    static const std::uint8_t empty = 0; // OpenSSL wants a pointer even for an empty key or message
    // Room for the largest digest, cut below to the 32 bytes SHA-256 yields.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.empty() ? &empty : key.data(), static_cast<int>(key.size()),
              data.empty() ? &empty : data.data(), data.size(), out.data(), &length))
        throw std::runtime_error("HMAC-SHA256 failed: " + lastOpenSslReason());
    out.resize(length);
    return out;
}

Bytes sha256(ByteView data) {
    static const std::uint8_t empty = 0;
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (!EVP_Digest(data.empty() ? &empty : data.data(), data.size(), out.data(), &length, EVP_sha256(),
                    nullptr))
        throw std::runtime_error("SHA-256 failed: " + lastOpenSslReason());
    out.resize(length);
    return out;
}

bool constantTimeEquals(ByteView a, ByteView b) {
    // Lengths that differ return at once, so only the content comparison takes constant time.
    return a.size() == b.size() && (a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0);
}

} // namespace platform
