// Escape sequences of xterm-like terminals and the Linux console, read back
// as PC keys. Terminals send a cursor key as several bytes (and some of them,
// like F5 or Home, include digits): a sequence is taken whole, so none of its
// bytes acts as a key of its own. Alt with a letter arrives as Escape and the
// letter, and becomes the PC's 0 and the letter key's scan code, so Alt+N
// (scan code 0x31) acts as "1" here exactly as it does on the PC.
#include "platform/hosts/key_decoder.h"

#include "platform/pc/scan_codes.h"

namespace {

// The final letter of a cursor-key sequence (CSI or SS3); 0 if none.
uint8_t letter_key_scan(uint8_t final_byte) {
    switch (final_byte) {
    case 'A': return SCAN_UP;
    case 'B': return SCAN_DOWN;
    case 'C': return SCAN_RIGHT;
    case 'D': return SCAN_LEFT;
    case 'H': return SCAN_HOME;
    case 'F': return SCAN_END;
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return static_cast<uint8_t>(SCAN_F1 + (final_byte - 'P'));
    default: return 0;
    }
}

// The number of a "CSI n ~" key (modifiers after ';' do not matter); 0 if
// unknown.
uint8_t tilde_key_scan(const KeyDecoder& decoder) {
    uint16_t number = 0;
    for (uint8_t i = 2; i < decoder.count && decoder.pending[i] != ';'; ++i) {
        const uint8_t c = decoder.pending[i];
        if (c < '0' || c > '9' || number > 100) {
            return 0;
        }
        number = static_cast<uint16_t>(number * 10 + (c - '0'));
    }
    switch (number) {
    case 1:
    case 7: return SCAN_HOME;
    case 2: return SCAN_INSERT;
    case 3: return SCAN_DELETE;
    case 4:
    case 8: return SCAN_END;
    case 5: return SCAN_PAGE_UP;
    case 6: return SCAN_PAGE_DOWN;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return static_cast<uint8_t>(SCAN_F1 + (number - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return static_cast<uint8_t>(SCAN_F1 + 5 + (number - 17));
    case 23: return SCAN_F11;
    case 24: return SCAN_F12;
    default: return 0;
    }
}

uint8_t extended(uint8_t scan, uint8_t keys[MAX_DECODED_KEYS]) {
    if (scan == 0) {
        return 0;  // a sequence no PC key matches is dropped whole
    }
    keys[0] = 0;
    keys[1] = scan;
    return 2;
}

// Escape followed by one byte straight away: Alt with that key.
uint8_t alt_key(uint8_t byte, uint8_t keys[MAX_DECODED_KEYS]) {
    if (byte >= 'a' && byte <= 'z') {
        return extended(SCAN_ALT_LETTER[byte - 'a'], keys);
    }
    if (byte >= 'A' && byte <= 'Z') {
        return extended(SCAN_ALT_LETTER[byte - 'A'], keys);
    }
    if (byte >= '1' && byte <= '9') {
        return extended(static_cast<uint8_t>(SCAN_ALT_1 + (byte - '1')), keys);
    }
    if (byte == '0') {
        return extended(SCAN_ALT_0, keys);
    }
    keys[0] = KEY_ESCAPE;
    keys[1] = byte;
    return 2;
}

}  // namespace

uint8_t decode_key_byte(KeyDecoder& decoder, uint8_t byte, uint8_t keys[MAX_DECODED_KEYS]) {
    if (decoder.count == 0) {
        if (byte == KEY_ESCAPE) {
            decoder.pending[decoder.count++] = byte;
            return 0;
        }
        keys[0] = byte;
        return 1;
    }

    if (decoder.count == 1) {
        if (byte == '[' || byte == 'O') {
            decoder.pending[decoder.count++] = byte;
            return 0;
        }
        if (byte == KEY_ESCAPE) {
            keys[0] = KEY_ESCAPE;  // the first was a lone Escape
            return 1;
        }
        decoder.count = 0;
        return alt_key(byte, keys);
    }

    const bool csi = decoder.pending[1] == '[';
    if (csi && decoder.count == 2 && byte == '[') {
        decoder.pending[decoder.count++] = byte;  // Linux console F1 to F5
        return 0;
    }
    if (csi && decoder.count == 3 && decoder.pending[2] == '[') {
        decoder.count = 0;
        if (byte >= 'A' && byte <= 'E') {
            return extended(static_cast<uint8_t>(SCAN_F1 + (byte - 'A')), keys);
        }
        return 0;
    }
    if (byte >= 0x20 && byte <= 0x3F) {  // parameters and intermediates
        if (decoder.count < sizeof decoder.pending) {
            decoder.pending[decoder.count++] = byte;
        }
        return 0;
    }
    if (byte >= 0x40 && byte <= 0x7E) {
        const uint8_t scan = csi && byte == '~' ? tilde_key_scan(decoder) : letter_key_scan(byte);
        decoder.count = 0;
        return extended(scan, keys);
    }
    // A control byte breaks the sequence off; it is a key of its own.
    decoder.count = 0;
    return decode_key_byte(decoder, byte, keys);
}

uint8_t decode_key_pause(KeyDecoder& decoder, uint8_t keys[MAX_DECODED_KEYS]) {
    const uint8_t count = decoder.count;
    decoder.count = 0;
    if (count == 1) {
        keys[0] = KEY_ESCAPE;
        return 1;
    }
    if (count == 2 && decoder.pending[1] == 'O') {
        return alt_key('O', keys);
    }
    if (count == 2) {
        return alt_key('[', keys);
    }
    return 0;  // a broken-off sequence is dropped
}

bool decoder_pending(const KeyDecoder& decoder) { return decoder.count != 0; }
