// The server's secrets through libsodium: random tokens, their hashes for the database,
// password hashes (Argon2id), the server key file and the student tokens sealed under it.
#pragma once

#include <optional>
#include <string>

namespace classroom::server {

// Starts libsodium; false when it cannot (no randomness).
bool start_secrets();

constexpr size_t kTokenBytes = 32;  // 256 random bits in every token and cookie

// kTokenBytes random bytes as base64url without padding (43 characters).
std::string random_token();
// The hash a token is stored and looked up by (BLAKE2b, 32 bytes).
std::string token_hash(const std::string& token);
// Equal without timing that shows where they differ.
bool same_secret(const std::string& a, const std::string& b);

// Argon2id at libsodium's interactive cost; empty when memory is short.
std::string hash_password(const std::string& password);
bool password_matches(const std::string& hash, const std::string& password);

// The server key: 32 bytes kept in a file of the owner's alone (mode 0600), made with
// random bytes when missing. Refused (none, with the reason) when others may read or write it.
using ServerKey = std::string;
std::optional<ServerKey> load_server_key(const std::string& path, std::string& error);

// A token sealed under the key (nonce and box), and opened again.
std::string seal_token(const ServerKey& key, const std::string& token);
std::optional<std::string> open_token(const ServerKey& key, const std::string& sealed);

}  // namespace classroom::server
