/*
 * Places children in a line or a grid and registers the groups' fields. Both Apply methods use
 * ForEachChild to pick and number the children and PlaceTopLeft to turn an offset measured right
 * and down from the parent's corner into an anchored position. A line adds up child sizes as it
 * goes, while a grid derives each cell from the child's number alone. Each returns the space used,
 * and a line can also resize its own rectangle once its children are placed.
 */
#include "runtime/ui/LayoutGroup.h"

#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace rt {

// Padding as [left, right, top, bottom].
template <>
struct FieldTraits<Padding> {
    static bool Read(const nlohmann::json& j, Padding& p, FieldContext&, std::string& e) {
        float f[4] = {};
        if (!detail::ReadFloats(j, f, 4, 4, e)) return false;
        // Assigned only after a successful read, so a failed one leaves the padding as it was.
        p = {f[0], f[1], f[2], f[3]};
        return true;
    }
};

namespace {
// Calls place(child, index) for each active rect-transform child, in sibling order.
template <class F>
int ForEachChild(Transform* parent, F place) {
    int index = 0;
    if (!parent) return 0;
    for (int i = 0, n = parent->ChildCount(); i < n; ++i) {
        auto* child = dynamic_cast<RectTransform*>(parent->GetChild(i));
        // Skipped children do not advance the index, so they leave no gap in the line or grid.
        if (!child || !child->Owner()->ActiveSelf() || child->IsDestroying()) continue;
        place(*child, index++);
    }
    return index;
}

// Puts the child's top-left corner at (x, -y) from the parent's top-left corner.
void PlaceTopLeft(RectTransform& child, float x, float y, Vec2 size) {
    // The anchors go first: once they coincide, the size delta is the child's whole size, whatever
    // the parent measures.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    const Vec2 pivot = child.Pivot();
    // The anchored position refers to the pivot, not the corner. A 100 by 40 child with a centred
    // pivot, placed at x 10 and y 20, gets (60, -40).
    child.SetAnchoredPosition({x + pivot.x * size.x, -y - (1 - pivot.y) * size.y});
}
}  // namespace

Vec2 LineLayoutGroup::Apply() {
    // `along` grows with each child; `across` is the largest extent the other way.
    const float start = m_horizontal ? m_Padding.left : m_Padding.top;
    float along = start, across = 0;
    ForEachChild(GetTransform(), [&](RectTransform& c, int i) {
        // Read before placing, because moving the anchors together would change the size of a
        // child that stretches with its parent.
        const Vec2 size = c.Size();
        if (i > 0) along += m_Spacing;
        if (m_horizontal)
            PlaceTopLeft(c, along, m_Padding.top, size);
        else
            PlaceTopLeft(c, m_Padding.left, along, size);
        along += m_horizontal ? size.x : size.y;
        across = std::max(across, m_horizontal ? size.y : size.x);
    });
    // A row of widths 50 and 70 with spacing 10 and padding 5 on each side ends at along 135,
    // giving a used width of 140.
    const Vec2 used = m_horizontal ? Vec2{along + m_Padding.right, m_Padding.top + across + m_Padding.bottom}
                                   : Vec2{m_Padding.left + across + m_Padding.right, along + m_Padding.bottom};
    if (m_FitLength)
        if (auto* self = dynamic_cast<RectTransform*>(GetTransform())) {
            const int axis = m_horizontal ? 0 : 1;
            const float length = m_horizontal ? used.x : used.y;
            const Vec2 size = self->Size();
            // The children are anchored to the top-left corner, so they keep their offsets from it
            // when the length changes.
            if ((m_horizontal ? size.x : size.y) != length) self->SetSizeWithCurrentAnchors(axis, length);
        }
    return used;
}

Vec2 GridLayoutGroup::Apply() {
    int columns = m_ColumnCount;
    if (columns == 0) {
        auto* self = dynamic_cast<RectTransform*>(GetTransform());
        const float inner = self ? self->Size().x - m_Padding.left - m_Padding.right : 0;
        const float step = m_CellSize.x + m_Spacing.x;
        // One gap is added because the last column has none after it. An inner width of 300 with
        // cells of 100 and gaps of 10 gives 310 / 110, so 2 columns.
        columns = step > 0 ? int(std::floor((inner + m_Spacing.x) / step)) : 1;
        columns = std::max(1, columns);
    }
    const int n = ForEachChild(GetTransform(), [&](RectTransform& c, int i) {
        // With 3 columns, index 4 lands in column 1 of row 1, both counted from zero.
        const float x = m_Padding.left + float(i % columns) * (m_CellSize.x + m_Spacing.x);
        const float y = m_Padding.top + float(i / columns) * (m_CellSize.y + m_Spacing.y);
        PlaceTopLeft(c, x, y, m_CellSize);
    });
    // Rounds up, so a part-filled row counts: 7 children in 3 columns take 3 rows, and no children
    // take none.
    const int rows = (n + columns - 1) / columns;
    const int usedColumns = std::min(n, columns);
    auto span = [](int count, float cell, float gap) { return count > 0 ? float(count) * cell + float(count - 1) * gap : 0.f; };
    return {m_Padding.left + span(usedColumns, m_CellSize.x, m_Spacing.x) + m_Padding.right,
            m_Padding.top + span(rows, m_CellSize.y, m_Spacing.y) + m_Padding.bottom};
}

void LayoutGroup::RegisterType(TypeRegistry& r) {
    r.Register<LayoutGroup>("LayoutGroup").Field("m_Padding", &LayoutGroup::m_Padding);
}
void LineLayoutGroup::RegisterType(TypeRegistry& r) {
    r.Register<LineLayoutGroup>("LineLayoutGroup")
        .Base<LayoutGroup>()
        .Field("m_Spacing", &LineLayoutGroup::m_Spacing)
        .Field("m_FitLength", &LineLayoutGroup::m_FitLength);
}
// The direction is not a registered field; the constructor of the row or column type fixes it.
void HorizontalLayoutGroup::RegisterType(TypeRegistry& r) {
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<LineLayoutGroup>();
}
void VerticalLayoutGroup::RegisterType(TypeRegistry& r) {
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup").Base<LineLayoutGroup>();
}
void GridLayoutGroup::RegisterType(TypeRegistry& r) {
    r.Register<GridLayoutGroup>("GridLayoutGroup")
        .Base<LayoutGroup>()
        .Field("m_CellSize", &GridLayoutGroup::m_CellSize)
        .Field("m_Spacing", &GridLayoutGroup::m_Spacing)
        .Field("m_ColumnCount", &GridLayoutGroup::m_ColumnCount);
}

}  // namespace rt
