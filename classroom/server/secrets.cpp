// libsodium behind the server's few secret operations.
#include "secrets.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace classroom::server {

// sodium_init gives 0 on the first start, 1 when it is already running and -1 on failure, so
// starting twice is fine. It has to come before the other functions here; run_server_command does
// it first.
bool start_secrets() { return sodium_init() >= 0; }

std::string random_token() {
    unsigned char bytes[kTokenBytes];
    randombytes_buf(bytes, sizeof bytes);
    // The encoded length counts the closing NUL: 32 bytes make 43 characters, so the array holds
    // 44.
    char text[sodium_base64_ENCODED_LEN(kTokenBytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(text, sizeof text, bytes, sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    sodium_memzero(bytes, sizeof bytes);
    return text;
}

std::string token_hash(const std::string& token) {
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr,
                       0);
    // The hash is raw bytes and may hold a NUL, so the length is passed. It has no key or salt:
    // the same token always gives the same hash, which is what makes looking it up possible.
    return std::string(reinterpret_cast<const char*>(hash), sizeof hash);
}

// The lengths are compared first because sodium_memcmp takes one length for both sides. Two empty
// strings do not match, so a missing secret is never equal to another missing one.
bool same_secret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && !a.empty() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The text holds its own random salt and cost settings, so hashing one password twice gives two
// different texts. Check a password with password_matches, not by hashing it again and comparing.
std::string hash_password(const std::string& password) {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return "";
    return hash;
}

bool password_matches(const std::string& hash, const std::string& password) {
    return !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::optional<ServerKey> load_server_key(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        // Written whole beside it, then linked into place: a server starting at the same
        // moment reads either no key file or a whole one, and both use the key linked first.
        unsigned char key[crypto_secretbox_KEYBYTES];
        crypto_secretbox_keygen(key);
        const std::string fresh = path + ".new." + std::to_string(::getpid());
        fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        const bool written =
            fd >= 0 && ::write(fd, key, sizeof key) == static_cast<ssize_t>(sizeof key) && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        sodium_memzero(key, sizeof key);
        // link fails with EEXIST when the name is taken, where a rename would replace a key
        // already in use. Losing that race counts as success, since the open below reads the
        // winner's key.
        const bool linked = written && (::link(fresh.c_str(), path.c_str()) == 0 || errno == EEXIST);
        // Kept before unlink, which may change errno.
        const int saved = errno;
        ::unlink(fresh.c_str());
        if (!linked) {
            error = "cannot make the key file " + path + ": " + std::strerror(saved);
            return std::nullopt;
        }
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        error = "cannot open the key file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Zeroed so that a failed fstat leaves mode 0 and the error below does not blame the
    // permissions.
    struct stat st {};
    ServerKey key(crypto_secretbox_KEYBYTES, '\0');
    // The open descriptor is checked, not the path, so these answers are about the very file that
    // is read. The mask 077 keeps the bits of group and others: 0600 leaves 0 and passes, 0640
    // leaves 040 and is refused.
    const bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) == 0 &&
                      ::read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    if (!read) {
        error = (st.st_mode & 077) != 0 ? "the key file " + path +
                                              " may be read or written by others; make it the owner's alone (chmod 600)"
                                        : "the key file " + path + " is not a key file of this server";
        return std::nullopt;
    }
    return key;
}

std::string seal_token(const ServerKey& key, const std::string& token) {
    // Laid out as nonce (24 bytes), then MAC (16) and ciphertext as long as the token: a
    // 43-character token seals to 83 bytes. open_token relies on this order.
    std::string sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + token.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    // A nonce must not repeat under one key, so each sealing draws a new one; sealing the same
    // token twice gives different bytes.
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(token.data()),
                          token.size(), out, reinterpret_cast<const unsigned char*>(key.data()));
    return sealed;
}

std::optional<std::string> open_token(const ServerKey& key, const std::string& sealed) {
    const size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Without this check the subtraction below would wrap round to a huge size.
    if (sealed.size() < overhead) return std::nullopt;
    std::string token(sealed.size() - overhead, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.data());
    // Fails when the key is another one or any byte of the nonce or box was changed; no partly
    // opened token gets out.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(token.data()), in + crypto_secretbox_NONCEBYTES,
                                   sealed.size() - crypto_secretbox_NONCEBYTES, in,
                                   reinterpret_cast<const unsigned char*>(key.data())) != 0)
        return std::nullopt;
    return token;
}

}  // namespace classroom::server
