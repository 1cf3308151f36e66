#pragma once
// A plane transform in the layout of GDI's XFORM: x' = x·m11 + y·m21 + dx, y' = x·m12 + y·m22 + dy.
#include <cmath>

namespace gdi {

struct Affine {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

    // This transform followed by `then`.
    Affine Then(const Affine& t) const
    {
        return {m11 * t.m11 + m12 * t.m21, m11 * t.m12 + m12 * t.m22,
                m21 * t.m11 + m22 * t.m21, m21 * t.m12 + m22 * t.m22,
                dx * t.m11 + dy * t.m21 + t.dx, dx * t.m12 + dy * t.m22 + t.dy};
    }
    double X(double x, double y) const { return x * m11 + y * m21 + dx; }
    double Y(double x, double y) const { return x * m12 + y * m22 + dy; }
    // Lengths along the x and y axes once transformed.
    double ScaleX() const { return std::hypot(m11, m12); }
    double ScaleY() const { return std::hypot(m21, m22); }
    // No rotation or shear: rectangles stay rectangles.
    bool AxisAligned() const { return std::abs(m12) < 1e-9 && std::abs(m21) < 1e-9; }

    static Affine Scale(double sx, double sy, double dx = 0, double dy = 0) { return {sx, 0, 0, sy, dx, dy}; }
};

} // namespace gdi
