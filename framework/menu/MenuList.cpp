// MenuList: grid moves with wrap and paging, the sliding view, cells, hit tests and item help texts.
#include "framework/menu/MenuList.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/NameTable.h"
#include "engine/input/InputMode.h"
#include "engine/system/Log.h"
#include "framework/menu/Menu.h"
#include "framework/menu/MenuEnvironment.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuSprite.h"
#include "framework/menu/Texts.h"

namespace {

// Treats the items as one flat array read in rows of LineNum, and shows the part in view through a
// fixed set of NumH by NumV reusable cell sprites. Keys reach Move through HandleKeys, clicks
// reach SelectCell through OnMouseButton, and both clamp the index to the items. ScrollTo jumps
// scroll_ at once and sets anim_ to a one-cell offset, which Refresh shrinks frame by frame to
// give the slide. OnSetup has to run before the owner fills the list, because it empties the items
// and builds the cells that Refresh, Draw and MakeMouseInfo use.
constexpr float kAnimeRest = 0.0001f;
// More cells than any screen shows: the list gets none rather than run out of memory.
constexpr long long kMaxCells = 4096;

// lo when hi < lo.
int ClampInt(int v, int lo, int hi) {
    return v > hi ? (hi < lo ? lo : hi) : (v < lo ? lo : v);
}

// Grid arithmetic in 64 bits: beyond the int range means no item.
int ToIndex(long long index) {
    // GetItem turns -1 into null, so callers can pass the result on without a range check.
    return index < 0 || index > INT_MAX ? -1 : static_cast<int>(index);
}

bool Contains(const Tolm::Rect& r, Tolm::Vec2 p) {
    return Tolm::PointInRect(r.x0, r.y0, r.x1, r.y1, p.x, p.y);
}

}  // namespace

MenuList::~MenuList() = default;

int MenuList::Rows() const {
    // Rounds up so a part-filled last row counts: 10 items in lines of 4 give 13 / 4 = 3 rows, and
    // an empty list gives 0.
    long long count = static_cast<long long>(items_.size());
    return static_cast<int>((count + LineNum() - 1) / LineNum());
}

int MenuList::CellItem(int k, int j) const {
    // With lines of 4 and scroll_ at (1, 2), cell (2, 1) shows item 4 * (2 + 1) + 1 + 2 = 15.
    return ToIndex(static_cast<long long>(LineNum()) * (static_cast<long long>(scroll_.y) + j) +
                   static_cast<long long>(scroll_.x) + k);
}

const MenuListItem* MenuList::GetItem(int index) const {
    return index >= 0 && index < static_cast<int>(items_.size()) ? &items_[index] : nullptr;
}

MenuListItem* MenuList::Item(int index) {
    return index >= 0 && index < static_cast<int>(items_.size()) ? &items_[index] : nullptr;
}

Tolm::Matrix MenuList::BoneMatrix() const {
    // A missing bone gives the identity matrix, so cell positions stay usable without it.
    return Sprite().HasBone(GetBone()) ? Sprite().GetBoneMatrix(GetBone()) : Tolm::kIdentityMatrix;
}

// Places a cell inside the bone's bounds, then applies the bone's matrix. The slide offset anim_
// counts in cells: with cells 100 wide and anim_.x at 1, column 1 starts at x0 + 200 and glides
// back to x0 + 100.
Tolm::Matrix MenuList::CellTransform(int k, int j) const {
    Tolm::Rect bounds = Sprite().GetBoneBounds(GetBone());
    float cellW = bounds.Width() / static_cast<float>(NumH());
    float cellH = bounds.Height() / static_cast<float>(NumV());
    return Tolm::Matrix::Translation(bounds.x0 + (static_cast<float>(k) + anim_.x) * cellW,
                                     bounds.y0 + (static_cast<float>(j) + anim_.y) * cellH) *
           BoneMatrix();
}

Tolm::Vec2 MenuList::CellCentre(float column, float row) const {
    Tolm::Rect bounds = Sprite().GetBoneBounds(GetBone());
    float cellW = bounds.Width() / static_cast<float>(NumH());
    float cellH = bounds.Height() / static_cast<float>(NumV());
    // Takes grid positions, not window ones, and ignores anim_. With scroll_.x at 2 and cells 100
    // wide, grid column 3 has its centre at x0 + 150; items out of view get a point outside the
    // bounds.
    Tolm::Vec2 p{bounds.x0 + cellW * (column - scroll_.x + 0.5f), bounds.y0 + cellH * (row - scroll_.y + 0.5f)};
    return BoneMatrix().TransformPoint(p);
}

void MenuList::OnSetup() {
    index_ = 0;
    scroll_ = anim_ = hovered_ = {};
    items_.clear();
    // Both marks start on their targets, so they don't glide in on the first frame.
    cursorPos_ = CellCentre(0.0f, 0.0f);
    overPos_ = CellCentre(hovered_.x, hovered_.y);
    const MenuData* data = GetMenu()->GetData();
    if (data == nullptr || !data->GetAssets().HasSprite(Record().sprite)) {
        return;
    }
    // The product is taken in 64 bits, as two large ints could overflow before the comparison.
    if (static_cast<long long>(NumH()) * NumV() > kMaxCells) {
        Tolm::WriteLog(menutext::TooManyCells, NumH(), NumV());
        return;
    }
    for (int j = 0; j < NumV(); ++j) {
        for (int k = 0; k < NumH(); ++k) {
            std::unique_ptr<MenuSprite> cell = data->GetAssets().CreateSprite(Record().sprite, CellTransform(k, j));
            if (cell == nullptr) {
                // All cells or none: Refresh and MakeMouseInfo index cells_ by j * NumH + k after
                // testing only that it is not empty.
                cells_.clear();
                return;
            }
            cells_.push_back(std::move(cell));
        }
    }
}

Tolm::Color MenuList::EdgeFade(int k, int j) const {
    float g = 0.0f;
    // A positive anim_.x means the view moved right, so the last column is the one coming in; a
    // negative one brings in the first column. The horizontal slide is tested first and sets the
    // fade where both apply.
    if ((anim_.x < 0.0f && k <= 0) || (anim_.x > 0.0f && k >= NumH() - 1)) {
        g = anim_.x;
    } else if ((anim_.y < 0.0f && j <= 0) || (anim_.y > 0.0f && j >= NumV() - 1)) {
        g = anim_.y;
    } else {
        return Tolm::kColorWhite;
    }
    Tolm::Color fade = Tolm::kColorWhite;
    // The incoming edge starts clear and grows solid as the slide ends: an offset of 1 gives alpha
    // 0, 0.25 gives 255 - 63 = 192.
    fade.SetAlpha(std::max(0, 255 - static_cast<int>(std::fabs(g) * 255.0f)));
    return fade;
}

void MenuList::Refresh() {
    MenuSprite& sprite = Sprite();
    const MenuListData& record = Record();
    int c = index_ % LineNum();
    int r = index_ / LineNum();
    // Covers a fixed share of the remaining distance each frame. The target follows scroll_, so
    // the mark also glides when only the view moves.
    cursorPos_ =
        cursorPos_ + (CellCentre(static_cast<float>(c), static_cast<float>(r)) - cursorPos_) * record.moveSpeed;
    sprite.SetBonePosition(record.cursor, cursorPos_.x, cursorPos_.y);
    overPos_ = overPos_ + (CellCentre(hovered_.x, hovered_.y) - overPos_) * record.moveSpeed;
    sprite.SetBonePosition(record.mouseOver, overPos_.x, overPos_.y);
    if (!record.inactiveVisible) {
        Tolm::Rect rect = sprite.GetBoneRect(GetBone());
        // The marks are hidden while their gliding position is outside the list, as when the wheel
        // scrolls the selected item out of view. With inactiveVisible set, their visibility is
        // left alone here.
        sprite.SetBoneVisible(record.mouseOver, GetLayer()->IsTop() && IsCursorObject() && Contains(rect, overPos_));
        sprite.SetBoneVisible(record.cursor, Contains(rect, cursorPos_));
    }
    if (!cells_.empty()) {
        Tolm::Color listAlpha = Tolm::kColorWhite;
        // Only the alpha of the list's bone is passed to the cells, so fading the bone fades them
        // while its colour does not tint them.
        listAlpha.SetAlpha(sprite.GetBoneColor(GetBone()).Alpha());
        Tolm::Color layerColor = GetLayer()->GetLayerColor();
        for (int j = 0; j < NumV(); ++j) {
            for (int k = 0; k < NumH(); ++k) {
                MenuSprite& cell = *cells_[static_cast<size_t>(j * NumH() + k)];
                const MenuListItem* item = GetItem(CellItem(k, j));
                if (item != nullptr) {
                    for (const auto& [bone, text] : item->texts) {
                        cell.SetBoneText(bone, text);
                    }
                    for (const auto& [bone, color] : item->colors) {
                        cell.SetBoneColor(bone, color);
                    }
                    for (const auto& [bone, piece] : item->pieces) {
                        cell.SetBonePiece(bone, piece);
                    }
                    cell.SetColor(Tolm::MultiplyColor(Tolm::MultiplyColor(layerColor, EdgeFade(k, j)), listAlpha));
                    cell.SetVisible(true);
                } else {
                    cell.SetVisible(false);
                }
                // The matrix is built anew each frame because both anim_ and the bone may have
                // moved.
                Tolm::Matrix m = CellTransform(k, j);
                cell.Update(&m);
            }
        }
    }
    // The offset shrinks only after the cells are placed, so the first frame after a one-cell
    // scroll still shows items where they were. At moveSpeed 0.25 it runs 1, 0.75, 0.5625 and so
    // on.
    for (float* a : {&anim_.x, &anim_.y}) {
        *a -= *a * record.moveSpeed;
        // Shrinking by a share never quite reaches zero, so a tiny rest is cut off and EdgeFade
        // can return plain white again.
        if (std::fabs(*a) < kAnimeRest) {
            *a = 0.0f;
        }
    }
}

void MenuList::ScrollTo(int x, int y) {
    // The last allowed start leaves the window full: 10 rows with 4 visible allow 0 to 6. When
    // everything fits, only 0 is left.
    int nx = ClampInt(x, 0, std::max(LineNum() - NumH(), 0));
    int ny = ClampInt(y, 0, std::max(Rows() - NumV(), 0));
    int ox = static_cast<int>(scroll_.x);
    int oy = static_cast<int>(scroll_.y);
    if (nx != ox) {
        // Only the direction counts: a jump of 20 columns slides by one cell just like a jump of
        // 1.
        anim_.x = nx < ox ? -1.0f : 1.0f;
    }
    if (ny != oy) {
        anim_.y = ny < oy ? -1.0f : 1.0f;
    }
    scroll_ = {static_cast<float>(nx), static_cast<float>(ny)};
}

void MenuList::Centre() {
    // Item 17 in lines of 5 is in row 3; with 3 rows visible the view starts at row 2, which puts
    // it in the middle. ScrollTo holds the result at the grid's ends.
    ScrollTo(index_ % LineNum() - NumH() / 2, index_ / LineNum() - NumV() / 2);
}

void MenuList::ClampIndex() {
    index_ = ClampInt(index_, 0, std::max(static_cast<int>(items_.size()) - 1, 0));
}

void MenuList::SelectCell(int x, int y) {
    long long index = static_cast<long long>(LineNum()) * y + x;
    // A cell past the items falls back to the last one: (3, 2) in lines of 4 is 11, which becomes
    // 9 with 10 items. An empty list gives 0. Nothing is reported here; callers compare the index
    // themselves.
    index_ = static_cast<int>(std::clamp<long long>(index, 0, std::max<long long>(GetItemCount() - 1, 0)));
    // In mouse mode the view stays put, so a clicked item does not slide away from the pointer.
    if (!IsMouseEnabled()) {
        Centre();
    }
}

void MenuList::Move(int dx, int dy) {
    if (dx == 0 && dy == 0) {
        return;
    }
    const int line = LineNum();
    const int rows = Rows();
    const int count = static_cast<int>(items_.size());
    const int before = index_;
    int c = index_ % line;
    int r = index_ / line;
    int column;
    // Wrapping in x stays in the same row: right from the last column leads to column 0 of that
    // row, not to the next one.
    if (c <= 0 && dx < 0) {
        column = line - 1;
    } else if (c >= line - 1 && dx > 0) {
        column = 0;
    } else if (index_ >= count && dx > 0) {
        column = 0;
    } else {
        // A page step stops at the edge before it wraps: with 12 columns, 5 right from column 9 is
        // held at 11, and the next step right goes to 0.
        column = static_cast<int>(std::clamp<long long>(static_cast<long long>(c) + dx, 0, line - 1));
    }
    int row;
    if (r <= 0 && dy < 0) {
        row = rows - 1;
    } else if (r >= rows - 1 && dy > 0) {
        row = 0;
    } else {
        row = static_cast<int>(std::clamp<long long>(static_cast<long long>(r) + dy, 0, std::max(rows - 1, 0)));
    }
    long long index = static_cast<long long>(line) * row + column;
    // Wrapping into a part-filled last row lands on the last item: with 10 items in lines of 4, up
    // from item 3 gives 4 * 2 + 3 = 11, held to 9.
    index_ = static_cast<int>(std::clamp<long long>(index, 0, std::max(count - 1, 0)));
    if (!IsMouseEnabled()) {
        Centre();
    }
    // A list that did not move (one item, an empty list) has nothing new to report.
    if (index_ != before) {
        // Must stay the last step, since the listener may delete the menu and this list with it.
        Changed(Record().moveSound, Record().soundVolume);
    }
}

void MenuList::HandleKeys() {
    // Drops one call after OnEnter, so the key press that brought the cursor in does not also move
    // the selection.
    if (justEntered_) {
        justEntered_ = false;
        return;
    }
    if (IsMouseEnabled()) {
        return;
    }
    const MenuEnvironment& env = GetMenu()->GetEnvironment();
    auto held = [&env](int bit) { return env.IsDirection(bit, Tolm::kInputRepeat); };
    int dx = 0;
    int dy = 0;
    // With a single column, left and right have no column to go to and page by the visible rows
    // instead.
    if (LineNum() > 1) {
        dx = held(3) ? -1 : (held(5) ? 1 : 0);
    } else {
        dy = held(3) ? -NumV() : (held(5) ? NumV() : 0);
    }
    if (NumV() > 1) {
        if (held(4)) {
            dy = -1;
        } else if (held(6)) {
            dy = 1;
        }
    } else {
        // With one visible row, up and down page sideways by the visible columns.
        if (held(4)) {
            dx = -NumH();
        } else if (held(6)) {
            dx = NumH();
        }
    }
    Move(dx, dy);
}

// The cursor may leave only from the edge it is heading for; elsewhere the key stays with the
// list. An empty list has Rows() - 1 = -1, so down may leave.
bool MenuList::MayLeave(int direction) const {
    int c = index_ % LineNum();
    int r = index_ / LineNum();
    switch (direction) {
        case 0:
            return c <= 0;
        case 1:
            return r <= 0;
        case 2:
            return c >= LineNum() - 1;
        default:
            return r >= Rows() - 1;
    }
}

void MenuList::OnEnter(int direction) {
    int c = index_ % LineNum();
    int r = index_ / LineNum();
    switch (direction) {
        case 0:
            c = LineNum() - 1;
            break;
        case 1:
            r = Rows() - 1;
            break;
        case 2:
            c = 0;
            break;
        default:
            r = 0;
            break;
    }
    // The cursor enters on the side it came from and keeps the other coordinate: moving left
    // enters the last column of the current row. The max covers an empty list, where the last row
    // would be -1.
    SelectCell(c, std::max(r, 0));
    justEntered_ = true;
}

void MenuList::UpdateActive() {
    if (!IsMouseEnabled() || !IsCursorObject()) {
        return;
    }
    int wheel = GetMenu()->GetEnvironment().GetWheel();
    if (wheel == 0) {
        return;
    }
    int sx = static_cast<int>(scroll_.x);
    int sy = static_cast<int>(scroll_.y);
    // The wheel scrolls rows while some are hidden, and columns only when all rows fit. The
    // selection stays where it is.
    if (NumV() < Rows()) {
        ScrollTo(sx, wheel > 0 ? sy - 1 : sy + 1);
    } else if (NumH() < LineNum()) {
        ScrollTo(wheel > 0 ? sx + 1 : sx - 1, sy);
    }
}

MenuMouseInfo MenuList::MakeMouseInfo(float x, float y) const {
    MenuMouseInfo info = MenuObject::MakeMouseInfo(x, y);
    if (cells_.empty()) {
        return info;
    }
    for (int j = 0; j < NumV(); ++j) {
        for (int k = 0; k < NumH(); ++k) {
            int item = CellItem(k, j);
            // Cells past the last item are skipped, so empty places keep the base record's
            // itemIndex of -1.
            if (GetItem(item) == nullptr) {
                continue;
            }
            const MenuSprite& cell = *cells_[static_cast<size_t>(j * NumH() + k)];
            // Bones are tested from the last to the first, so where several overlap the highest
            // index wins.
            for (int b = cell.GetBoneCount(); b-- > 0;) {
                if (Contains(cell.GetBoneRectAt(b), {x, y})) {
                    info.itemIndex = item;
                    info.itemBone = cell.GetBoneName(b);
                    return info;
                }
            }
        }
    }
    return info;
}

void MenuList::OnMouseOver(const MenuMouseInfo& info) {
    const MenuListItem* item = GetItem(info.itemIndex);
    if (item == nullptr) {
        return;
    }
    Tolm::Vec2 cell{static_cast<float>(info.itemIndex % LineNum()), static_cast<float>(info.itemIndex / LineNum())};
    // This runs every frame the pointer is inside, so the sound is played only when the item
    // changes.
    if (cell == hovered_) {
        return;
    }
    hovered_ = cell;
    PlaySound(Record().overSound, Record().soundVolume);
    if (!item->helpText.empty()) {
        GetLayer()->UpdateHelpText();
    }
}

void MenuList::OnMouseButton(const MenuMouseInfo& info) {
    if (GetItem(info.itemIndex) == nullptr) {
        return;
    }
    const int before = index_;
    SelectCell(info.itemIndex % LineNum(), info.itemIndex / LineNum());
    // Clicking the item already selected is silent and reports nothing.
    if (index_ != before) {
        Changed(Record().moveSound, Record().soundVolume);
    }
}

const char* MenuList::GetHelpText() const {
    int index = index_;
    if (IsMouseEnabled()) {
        // hovered_ keeps the last item after the pointer leaves and is not clamped when items are
        // removed; GetItem then gives null and the object's own text is used.
        index = ToIndex(static_cast<long long>(LineNum()) * static_cast<long long>(hovered_.y) +
                        static_cast<long long>(hovered_.x));
    }
    const MenuListItem* item = GetItem(index);
    if (item != nullptr && !item->helpText.empty()) {
        return item->helpText.c_str();
    }
    return MenuObject::GetHelpText();
}

void MenuList::Draw() {
    for (auto& cell : cells_) {
        cell->Draw();
    }
}

// Recentres in mouse mode too, unlike SelectCell, and plays and reports nothing.
void MenuList::SetIndex(int index) {
    index_ = index;
    ClampIndex();
    Centre();
}

void MenuList::SetItemCount(int count) {
    // Existing items keep their contents, new ones start empty, and a negative count empties the
    // list. The index is clamped before Centre uses it.
    items_.resize(static_cast<size_t>(std::max(count, 0)));
    ClampIndex();
    Centre();
}

void MenuList::SetItemTextString(int item, const Tolm::NameKey& bone, const std::string& text) {
    // An index outside the items is ignored, so SetItemCount has to come before filling.
    if (MenuListItem* entry = Item(item)) {
        entry->texts[bone] = text;
    }
}

void MenuList::SetItemColor(int item, const Tolm::NameKey& bone, Tolm::Color color) {
    if (MenuListItem* entry = Item(item)) {
        entry->colors[bone] = color;
    }
}

void MenuList::SetItemPiece(int item, const Tolm::NameKey& bone, const Tolm::NameKey& piece) {
    if (MenuListItem* entry = Item(item)) {
        entry->pieces[bone] = piece;
    }
}

void MenuList::SetItemHelpTextString(int item, const std::string& text) {
    if (MenuListItem* entry = Item(item)) {
        entry->helpText = text;
    }
}
