/*
 * Adds PKCS#7 padding and key checking around nettle's DES and CBC functions. Both directions
 * build a fresh context from the key and run the chain on a copy of the vector, so no state passes
 * between calls.
 */
#include "platform/crypto/Des.h"

#include <cstddef>
#include <nettle/cbc.h>
#include <nettle/des.h>

namespace wm::crypto {
namespace {

constexpr std::size_t kBlock = DES_BLOCK_SIZE;

// nettle's block functions take a typed context; CBC wants the untyped signature.
void encryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void decryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

// des_set_key returns 0 for a weak key, which both callers turn into an empty result.
bool makeContext(const DesBlock& key, des_ctx& ctx) {
    return des_set_key(&ctx, key.data()) == 1;
}

} // namespace

std::optional<Bytes> desCbcEncrypt(const DesBlock& key, const DesBlock& iv, const Bytes& plain) {
    des_ctx ctx;
    if (!makeContext(key, ctx)) return std::nullopt;
    // Never 0: 13 bytes get 3 and 16 bytes get a whole block of 8, so the last byte always tells
    // how much to remove.
    const std::size_t pad = kBlock - plain.size() % kBlock;
    Bytes padded = plain;
    padded.insert(padded.end(), pad, static_cast<std::uint8_t>(pad));
    Bytes out(padded.size());
    DesBlock chain = iv; // CBC overwrites the vector it is given
    cbc_encrypt(&ctx, encryptBlocks, kBlock, chain.data(), padded.size(), out.data(), padded.data());
    return out;
}

std::optional<Bytes> desCbcDecrypt(const DesBlock& key, const DesBlock& iv, const Bytes& cipher) {
    // Also guarantees that out.back() below has a byte to read.
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    des_ctx ctx;
    if (!makeContext(key, ctx)) return std::nullopt;
    Bytes out(cipher.size());
    DesBlock chain = iv;
    cbc_decrypt(&ctx, decryptBlocks, kBlock, chain.data(), cipher.size(), out.data(), cipher.data());
    const std::size_t pad = out.back();
    // The upper limit keeps the start of the loop inside the output, which holds at least one
    // block.
    if (pad == 0 || pad > kBlock) return std::nullopt;
    for (std::size_t i = out.size() - pad; i < out.size(); ++i) {
        if (out[i] != pad) return std::nullopt;
    }
    out.resize(out.size() - pad);
    return out;
}

} // namespace wm::crypto
