#pragma once
// Layout groups place the active rect-transform children of their object in a row, a column
// or a grid, from the top-left corner inside the padding, in sibling order. A child's anchors
// are set to the top left and its size is kept (cells of a grid take the cell size). The
// layout is applied every frame and on Apply().

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding GetPadding() const { return m_Padding; }
    void SetPadding(Padding p) { m_Padding = p; }
    // Places the children now; returns the size the children and padding take.
    virtual Vec2 Apply() = 0;

protected:
    void OnUpdate() override { Apply(); }
    Padding m_Padding;

public:
    static void RegisterType(TypeRegistry& registry);

private:
};

// Children in one line, the spacing between neighbours: a row or a column. With FitLength the
// group's own rectangle takes the length of its line (a row's width, a column's height), so a
// scroll view's content is as long as what it holds.
class LineLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float s) { m_Spacing = s; }
    bool FitLength() const { return m_FitLength; }
    void SetFitLength(bool fit) { m_FitLength = fit; }
    Vec2 Apply() override;

protected:
    explicit LineLayoutGroup(bool horizontal) : m_horizontal(horizontal) {}

public:
    static void RegisterType(TypeRegistry& registry);

private:
    float m_Spacing = 0;
    bool m_FitLength = false;
    bool m_horizontal;
};

class HorizontalLayoutGroup : public LineLayoutGroup {
public:
    static void RegisterType(TypeRegistry& registry);
    HorizontalLayoutGroup() : LineLayoutGroup(true) {}
};

class VerticalLayoutGroup : public LineLayoutGroup {
public:
    static void RegisterType(TypeRegistry& registry);
    VerticalLayoutGroup() : LineLayoutGroup(false) {}
};

// Cells fill rows left to right, then go down. ColumnCount 0 fits as many columns as the
// group's width allows (at least one).
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vec2 s) { m_CellSize = s; }
    Vec2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vec2 s) { m_Spacing = s; }
    int ColumnCount() const { return m_ColumnCount; }
    void SetColumnCount(int n) { m_ColumnCount = n < 0 ? 0 : n; }
    Vec2 Apply() override;

public:
    static void RegisterType(TypeRegistry& registry);

private:
    Vec2 m_CellSize{100, 100};
    Vec2 m_Spacing{};
    int m_ColumnCount = 0;
};

}  // namespace rt
