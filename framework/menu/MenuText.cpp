// MenuText: caret moves, erasing and typing, whole Shift-JIS characters at a time.
#include "framework/menu/MenuText.h"

#include <cstring>

#include "engine/core/ShiftJis.h"
#include "engine/data/ValueParsers.h"
#include "engine/input/InputMode.h"
#include "engine/input/VirtualKey.h"
#include "framework/menu/Menu.h"
#include "framework/menu/MenuEnvironment.h"
#include "framework/menu/MenuFormat.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuSprite.h"

namespace {

// Edits a line of Shift-JIS text from key presses and keeps the caret between whole characters.
// text_ and caret_ are the shared state: HandleKeys moves, erases or inserts, Show writes the text
// to the bone, and Changed then reports the edit. Refresh places the text cursor from the same
// caret_, which counts bytes, not characters. The limit here leaves one byte of the buffer free.
constexpr int kBufferLimit = static_cast<int>(kMenuTextBuffer) - 1;

// text cut to limit bytes without splitting a two-byte character.
void CutText(std::string& text, int limit) {
    // A negative limit would turn into a huge size_t, so it counts as 0 and empties the text.
    if (limit < 0) {
        limit = 0;
    }
    text.resize(Tolm::SjisSafeCut(text.data(), text.size(), static_cast<size_t>(limit)));
}

// The start of the character before position pos.
int PreviousChar(const std::string& text, int pos) {
    int start = 0;
    // The scan runs from the front because the second byte of a Shift-JIS character can look like
    // a lead byte, so stepping back from pos would be unreliable. With a one-byte and then a
    // two-byte character, pos 3 visits 0 and 1 and returns 1; pos 0 returns 0.
    for (int i = 0; i < pos;) {
        start = i;
        i += Tolm::IsSjisLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
    return start;
}

// The end of the character at position pos.
int NextChar(const std::string& text, int pos) {
    int next = pos + (Tolm::IsSjisLeadByte(static_cast<unsigned char>(text[pos])) ? 2 : 1);
    // A lead byte at the very end has no second byte, so the result is held to the text's size.
    return next < static_cast<int>(text.size()) ? next : static_cast<int>(text.size());
}

}  // namespace

int MenuText::GetLimit() const {
    int length = Record().length;
    return length < kBufferLimit ? length : kBufferLimit;
}

void MenuText::OnSetup() {
    text_ = Sprite().GetBoneText(GetBone());
    // Only the buffer limit applies here, so text taken from the bone may be longer than the
    // record's length.
    CutText(text_, kBufferLimit);
    caret_ = static_cast<int>(text_.size());
}

void MenuText::Show() {
    Sprite().SetBoneText(GetBone(), text_);
}

void MenuText::Refresh() {
    if (!IsCursorObject()) {
        return;
    }
    MenuSprite& sprite = Sprite();
    Tolm::Rect box = sprite.GetBoneTextBounds(GetBone(), caret_);
    Tolm::Vec2 bone = sprite.GetBoneMatrix(GetBone()).GetTranslation();
    Tolm::Vec2 root = sprite.GetRootMatrix().GetTranslation();
    // The caret box is an offset from the bone, so the bone's position is added and the root's
    // taken off: box x 20, bone x 300 and root x 100 give 220. The height used is the middle of
    // the box.
    GetLayer()->PlaceTextCursor(Record().cursor, box.x0 + bone.x - root.x, (box.y0 + box.y1) * 0.5f + bone.y - root.y);
}

char MenuText::TypedChar() const {
    const MenuEnvironment& env = GetMenu()->GetEnvironment();
    const int type = Record().inputType;
    if (int key = env.FindKey(Tolm::kInputRepeat, 48, 57)) {
        return static_cast<char>(key);
    }
    if (int key = env.FindKey(Tolm::kInputRepeat, 96, 105)) {
        // Keys 96 to 105 map onto the digits: 96 - 48 is 48, the character '0'.
        return static_cast<char>(key - 48);
    }
    if ((type == kMenuInputFloat || type == kMenuInputAll) &&
        (env.GetKey(190, Tolm::kInputRepeat) || env.GetKey(110, Tolm::kInputRepeat))) {
        return '.';
    }
    if (type == kMenuInputAlphabet || type == kMenuInputAll) {
        if (int key = env.FindKey(Tolm::kInputRepeat, 65, 90)) {
            // The key code is already the capital letter; without key 16 held, 32 is added, so 65
            // becomes 97, 'a'.
            return static_cast<char>(env.GetKey(16, Tolm::kInputHeld) ? key : key + ('a' - 'A'));
        }
        if (env.GetKey(32, Tolm::kInputRepeat)) {
            return ' ';
        }
    }
    return 0;
}

void MenuText::HandleKeys() {
    const MenuEnvironment& env = GetMenu()->GetEnvironment();
    const MenuTextData& record = Record();
    const int size = static_cast<int>(text_.size());
    // Changed may end the menu, so this guard is made first and tested after each erase, before
    // members are used again.
    MenuAlive alive(GetMenu());
    if (env.GetKey(37, Tolm::kInputRepeat) || env.GetKey(39, Tolm::kInputRepeat)) {
        // Key 37 wins when both arrive in one frame. A caret move plays its sound but reports no
        // change, as the text is the same.
        int caret = env.GetKey(37, Tolm::kInputRepeat) ? PreviousChar(text_, caret_)
                                                       : (caret_ < size ? NextChar(text_, caret_) : size);
        if (caret != caret_) {
            caret_ = caret;
            PlaySound(record.moveSound, record.soundVolume);
        }
    } else if (env.GetKey(8, Tolm::kInputRepeat)) {
        if (caret_ > 0) {
            int start = PreviousChar(text_, caret_);
            text_.erase(static_cast<size_t>(start), static_cast<size_t>(caret_ - start));
            caret_ = start;
            Show();
            Changed(record.eraseSound, record.soundVolume);
            if (!alive) {
                return;
            }
        }
    } else if (env.GetKey(46, Tolm::kInputRepeat)) {
        if (caret_ < size) {
            int end = NextChar(text_, caret_);
            text_.erase(static_cast<size_t>(caret_), static_cast<size_t>(end - caret_));
            Show();
            Changed(record.eraseSound, record.soundVolume);
            if (!alive) {
                return;
            }
        }
    }
    char typed = TypedChar();
    // The test is on the caret, not the text's size, so typing in the middle of a full text is
    // still allowed.
    if (typed == 0 || caret_ >= GetLimit()) {
        return;
    }
    text_.insert(static_cast<size_t>(caret_), 1, typed);
    // The cut drops what was pushed past the limit: with a limit of 4, typing x after the a of
    // "abcd" gives "axbc" and caret 2.
    CutText(text_, GetLimit());
    ++caret_;
    if (caret_ > static_cast<int>(text_.size())) {
        caret_ = static_cast<int>(text_.size());
    }
    Show();
    Changed(record.inputSound, record.soundVolume);
}

float MenuText::GetValue() const {
    return Tolm::StringToFloat(text_.c_str());
}

void MenuText::SetString(const char* text) {
    // Null counts as empty text. The owner's text goes in without a sound or a change report.
    text_ = text != nullptr ? text : "";
    CutText(text_, kBufferLimit);
    CutText(text_, GetLimit());
    caret_ = static_cast<int>(text_.size());
    Show();
}
