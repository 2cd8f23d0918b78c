// MenuList: a scrolling grid of items the owner fills, shown through a window of cell sprites.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/math/Vec2.h"
#include "framework/menu/MenuObject.h"

// Holds what the owner wants shown for each item, apart from the sprites that show it. Each item
// maps cell bones to texts, colours and pieces, which the list's Refresh copies into whichever
// cell has the item in view. Scrolling therefore moves no item data; it only changes which item a
// cell reads.
struct MenuListItem {
    Tolm::NameKeyMap<std::string> texts;
    Tolm::NameKeyMap<Tolm::Color> colors;
    Tolm::NameKeyMap<Tolm::NameKey> pieces;
    std::string helpText;
};

class MenuList : public MenuObject {
public:
    using MenuObject::MenuObject;
    ~MenuList() override;

    void OnSetup() override;
    void Refresh() override;
    void UpdateActive() override;
    void HandleKeys() override;
    void Draw() override;
    void OnEnter(int direction) override;
    void OnMouseOver(const MenuMouseInfo& info) override;
    void OnMouseButton(const MenuMouseInfo& info) override;
    bool MayLeave(int direction) const override;
    // The list moves its own cursor bone in Refresh.
    bool ShowsCursor() const override { return false; }
    int GetIndex() const override { return index_; }
    void SetIndex(int index) override;
    int GetGridSize(bool vertical) const override { return vertical ? Rows() : LineNum(); }
    int GetItemCount() const override { return static_cast<int>(items_.size()); }
    void SetItemCount(int count) override;
    int GetScroll(bool vertical) const override { return static_cast<int>(vertical ? scroll_.y : scroll_.x); }
    int GetVisibleCount(bool vertical) const override { return vertical ? NumV() : NumH(); }
    void SetItemTextString(int item, const Tolm::NameKey& bone, const std::string& text) override;
    void SetItemColor(int item, const Tolm::NameKey& bone, Tolm::Color color) override;
    void SetItemPiece(int item, const Tolm::NameKey& bone, const Tolm::NameKey& piece) override;
    void SetItemHelpTextString(int item, const std::string& text) override;
    const char* GetHelpText() const override;
    MenuMouseInfo MakeMouseInfo(float x, float y) const override;

    // The view: the grid position of the top-left cell, and the slide still to go (-1..1).
    Tolm::Vec2 GetScrollPosition() const { return scroll_; }
    Tolm::Vec2 GetScrollAnimation() const { return anim_; }
    Tolm::Vec2 GetCursorPosition() const { return cursorPos_; }
    Tolm::Vec2 GetHovered() const { return hovered_; }
    // Null when out of range. The pointer goes into items_, so don't keep it across SetItemCount,
    // which may move the items.
    const MenuListItem* GetItem(int index) const;
    int GetCellCount() const { return static_cast<int>(cells_.size()); }
    // The index is not checked and must be below GetCellCount(), which can be 0. The list keeps
    // ownership.
    MenuSprite* GetCell(int index) const { return cells_[index].get(); }
    // The edge fade of cell (column k, row j) while the view slides.
    Tolm::Color EdgeFade(int k, int j) const;

    void ScrollTo(int x, int y);
    void Centre();
    void SelectCell(int x, int y);
    void Move(int dx, int dy);

private:
    const MenuListData& Record() const { return GetData().list; }
    int NumH() const { return Record().numH; }
    int NumV() const { return Record().numV; }
    // Divides the index into column and row, so it has to be at least 1.
    int LineNum() const { return Record().lineNum; }
    int Rows() const;
    // The item shown by cell (k, j); may be past the items.
    int CellItem(int k, int j) const;
    Tolm::Matrix BoneMatrix() const;
    Tolm::Matrix CellTransform(int k, int j) const;
    Tolm::Vec2 CellCentre(float column, float row) const;
    void ClampIndex();
    MenuListItem* Item(int index);

    Tolm::Vec2 cursorPos_;
    // Stays within the items, or at 0 when there are none.
    int index_ = 0;
    // Holds whole numbers only; the smooth part of a scroll is in anim_.
    Tolm::Vec2 scroll_;
    Tolm::Vec2 anim_;
    Tolm::Vec2 overPos_;
    // Grid column and row of the item last under the pointer, not a pixel position.
    Tolm::Vec2 hovered_;
    // Row by row, either NumH * NumV sprites or none.
    std::vector<std::unique_ptr<MenuSprite>> cells_;
    std::vector<MenuListItem> items_;
    // Set by OnEnter and cleared by the next HandleKeys.
    bool justEntered_ = false;
};
