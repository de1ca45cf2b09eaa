#pragma once
// Ciphers and digests. Keys and initialisation vectors are configuration handed in by the
// caller; nothing here holds or logs one. Cipher problems (a wrong key length, a wrong key
// showing as "bad decrypt", a truncated ciphertext) come back as failures with OpenSSL's
// reason text.

#include "io/Bytes.h"
#include "io/Result.h"

namespace platform {

// Single DES in CBC mode with PKCS#7 padding: key 8 bytes, IV 8 bytes. Kept only to read and
// write data made by earlier versions; it is not a safe cipher for anything new.
Result<Bytes> desCbcEncrypt(ByteView key, ByteView iv, ByteView plain);
Result<Bytes> desCbcDecrypt(ByteView key, ByteView iv, ByteView cipher);
// Loads what single DES needs (OpenSSL's legacy provider, a module of its own) now rather than
// at the first use. Loading a module waits for any library being loaded on another thread:
// a program that loads libraries in the background calls this before it starts them.
void prepareDesCbc();

// AES-256 in CBC mode with PKCS#7 padding: key 32 bytes, IV 16 bytes.
Result<Bytes> aes256CbcEncrypt(ByteView key, ByteView iv, ByteView plain);
Result<Bytes> aes256CbcDecrypt(ByteView key, ByteView iv, ByteView cipher);

// These fail only when OpenSSL itself does (std::runtime_error).
Bytes hmacSha256(ByteView key, ByteView data);
Bytes sha256(ByteView data);

// Compares in time independent of where the inputs differ (for checking signatures).
bool constantTimeEquals(ByteView a, ByteView b);

} // namespace platform
