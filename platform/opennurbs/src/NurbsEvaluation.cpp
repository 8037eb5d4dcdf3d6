// Evaluation of a NURBS curve: span search, de Boor points, derivatives.
#include <cmath>
#include <vector>

#include "opennurbs/NurbsCurve.h"

namespace
{
bool Evaluable(const ON_NurbsCurve& c)
{
    // Checks only sizes and memory, not knot order. Evaluation assumes IsValid-style knots, for
    // example that FindSpan can find a non-empty span.
    return c.m_knot && c.m_cv && c.m_dim >= 1 && c.m_order >= 2 && c.m_cv_count >= c.m_order &&
           c.m_cv_stride >= c.CVSize();
}
} // namespace

// Span s (knot index, order-2 <= s <= cv_count-2) with m_knot[s] <= t < m_knot[s+1] and a
// non-empty span; parameters outside the domain use the first or last span.
int ON_NurbsCurve::FindSpan(double t, int side) const
{
    // Spans lie between lo and hi. For order 3 with knots 0,0,1,2,2, lo = 1 and hi = 2.
    const int lo = m_order - 2;
    const int hi = m_cv_count - 2;
    int s;
    if (t >= m_knot[hi + 1])
        s = hi;
    else if (t < m_knot[lo])
        s = lo;
    else
    {
        // Binary search. With that curve and t = 1, m = 2 and m_knot[2] = 1 <= 1, so a becomes 2.
        int a = lo, b = hi; // largest s in [a, b] with m_knot[s] <= t
        while (a < b)
        {
            const int m = (a + b + 1) / 2;
            if (m_knot[m] <= t)
                a = m;
            else
                b = m - 1;
        }
        s = a;
    }
    // Steps off empty spans, first downwards and then upwards, so that m_knot[s] < m_knot[s+1]
    // holds whenever any non-empty span exists.
    while (s > lo && !(m_knot[s] < m_knot[s + 1]))
        --s;
    while (s < hi && !(m_knot[s] < m_knot[s + 1]))
        ++s;
    // Side < 0 asks for the span that ends at an interior knot instead of the one starting there.
    // For t = 1 in the example, s moves from 2 to 1.
    if (side < 0 && t == m_knot[s] && s > lo)
    {
        --s;
        while (s > lo && !(m_knot[s] < m_knot[s + 1]))
            --s;
    }
    return s;
}

ON_3dPoint ON_NurbsCurve::PointAt(double t) const
{
    if (!Evaluable(*this) || !ON_IsValid(t))
        return ON_UNSET_POINT;
    const int p = m_order - 1;
    const int s = FindSpan(t, 0);
    // de Boor on the homogeneous control points of the span: cv[s-p+1 .. s+1].
    double local[16 * 4];
    std::vector<double> heap;
    double* d = local;
    // Up to order 16, the stack buffer holds the p+1 homogeneous points. Higher orders use the
    // vector instead.
    if ((p + 1) * 4 > static_cast<int>(sizeof(local) / sizeof(local[0])))
    {
        heap.resize(static_cast<size_t>((p + 1) * 4));
        d = heap.data();
    }
    // Each point is loaded as a homogeneous 4-vector. Coordinates past the third are dropped, and
    // a non-rational curve gets w = 1.
    for (int j = 0; j <= p; ++j)
    {
        const double* cv = CV(s - p + 1 + j);
        double* h = d + 4 * j;
        h[0] = h[1] = h[2] = 0.0;
        h[3] = 1.0;
        for (int k = 0; k < m_dim && k < 3; ++k)
            h[k] = cv[k];
        if (m_is_rat)
            h[3] = cv[m_dim];
    }
    // Knots in play: m_knot[s-p+1 .. s+p].
    const double* K = m_knot + (s - p + 1);
    // Each pass blends neighbouring points in place from the top down, so point j-1 is still
    // unchanged when point j reads it. The interval [k0, k1] contains the non-empty span, so k1 -
    // k0 is positive.
    for (int r = 1; r <= p; ++r)
        for (int j = p; j >= r; --j)
        {
            const double k0 = K[j - 1];
            const double k1 = K[j + p - r];
            const double a = (t - k0) / (k1 - k0);
            double* dj = d + 4 * j;
            const double* dj1 = d + 4 * (j - 1);
            for (int c = 0; c < 4; ++c)
                dj[c] = (1.0 - a) * dj1[c] + a * dj[c];
        }
    const double* h = d + 4 * p;
    if (!m_is_rat)
        return {h[0], h[1], h[2]};
    // A zero weight at t has no Euclidean point, so the result is ON_UNSET_POINT.
    if (h[3] == 0.0)
        return ON_UNSET_POINT;
    return {h[0] / h[3], h[1] / h[3], h[2] / h[3]};
}

bool ON_NurbsCurve::Evaluate(double t, int der_count, int v_stride, double* v, int side, int*) const
{
    if (!Evaluable(*this) || !v || der_count < 0 || v_stride < m_dim || !ON_IsValid(t))
        return false;
    const int p = m_order - 1;
    const int s = FindSpan(t, side);
    // Each span is a polynomial of degree p, so derivatives above p are zero. Rows n+1 ..
    // der_count of h stay zero.
    const int n = der_count < p ? der_count : p; // higher derivatives of the pieces vanish
    const double* K = m_knot + (s - p + 1);      // K[p-1] <= t < K[p]

    // Basis functions and their derivatives (triangular scheme): ders[k][j] is the k-th
    // derivative of the basis function of control point s-p+1+j.
    std::vector<double> ndu(static_cast<size_t>((p + 1) * (p + 1)));
    std::vector<double> left(static_cast<size_t>(p + 1)), right(static_cast<size_t>(p + 1));
    auto NDU = [&](int i, int j) -> double& { return ndu[static_cast<size_t>(i * (p + 1) + j)]; };
    // The upper triangle of ndu holds the basis values of rising degree, and the lower triangle
    // holds the knot differences later used as divisors.
    NDU(0, 0) = 1.0;
    for (int j = 1; j <= p; ++j)
    {
        left[j] = t - K[p - j];
        right[j] = K[p - 1 + j] - t;
        double saved = 0.0;
        for (int r = 0; r < j; ++r)
        {
            NDU(j, r) = right[r + 1] + left[j - r];
            const double temp = NDU(r, j - 1) / NDU(j, r);
            NDU(r, j) = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        NDU(j, j) = saved;
    }
    std::vector<double> ders(static_cast<size_t>((n + 1) * (p + 1)), 0.0);
    auto D = [&](int k, int j) -> double& { return ders[static_cast<size_t>(k * (p + 1) + j)]; };
    for (int j = 0; j <= p; ++j)
        D(0, j) = NDU(j, p);
    std::vector<double> a(static_cast<size_t>(2 * (p + 1)));
    auto A = [&](int row, int j) -> double& { return a[static_cast<size_t>(row * (p + 1) + j)]; };
    // For each basis function r, the coefficients of its derivatives build up in two rows of a,
    // which swap roles after each order k.
    for (int r = 0; r <= p; ++r)
    {
        int s1 = 0, s2 = 1;
        A(0, 0) = 1.0;
        for (int k = 1; k <= n; ++k)
        {
            double d = 0.0;
            const int rk = r - k, pk = p - k;
            if (r >= k)
            {
                A(s2, 0) = A(s1, 0) / NDU(pk + 1, rk);
                d = A(s2, 0) * NDU(rk, pk);
            }
            const int j1 = (rk >= -1) ? 1 : -rk;
            const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
            for (int j = j1; j <= j2; ++j)
            {
                A(s2, j) = (A(s1, j) - A(s1, j - 1)) / NDU(pk + 1, rk + j);
                d += A(s2, j) * NDU(rk + j, pk);
            }
            if (r <= pk)
            {
                A(s2, k) = -A(s1, k - 1) / NDU(pk + 1, r);
                d += A(s2, k) * NDU(r, pk);
            }
            D(k, r) = d;
            std::swap(s1, s2);
        }
    }
    // Row k is multiplied by p!/(p-k)!. For p = 3 that is 3, 6 and 6 for k = 1, 2 and 3.
    double factor = p;
    for (int k = 1; k <= n; ++k)
    {
        for (int j = 0; j <= p; ++j)
            D(k, j) *= factor;
        factor *= (p - k);
    }

    // Homogeneous derivatives, then the quotient rule for rational curves.
    const int cv_size = CVSize();
    std::vector<double> h(static_cast<size_t>((der_count + 1) * cv_size), 0.0);
    for (int k = 0; k <= n; ++k)
        for (int j = 0; j <= p; ++j)
        {
            const double* cv = CV(s - p + 1 + j);
            for (int c = 0; c < cv_size; ++c)
                h[static_cast<size_t>(k * cv_size + c)] += D(k, j) * cv[c];
        }
    if (m_is_rat)
    {
        const double w0 = h[static_cast<size_t>(m_dim)];
        if (w0 == 0.0)
            return false;
        // Rows are handled in rising k, so the lower rows C(k-i) are already Euclidean. For k = 1
        // this gives C' = (A' - w'C)/w.
        for (int k = 0; k <= der_count; ++k)
        {
            double* hk = &h[static_cast<size_t>(k * cv_size)];
            // C(k) = (A(k) - sum_{i=1..k} binom(k,i) w(i) C(k-i)) / w
            double binom = 1.0;
            for (int i = 1; i <= k; ++i)
            {
                binom = binom * (k - i + 1) / i;
                const double wi = h[static_cast<size_t>(i * cv_size + m_dim)];
                const double* ck = &h[static_cast<size_t>((k - i) * cv_size)];
                for (int c = 0; c < m_dim; ++c)
                    hk[c] -= binom * wi * ck[c];
            }
            for (int c = 0; c < m_dim; ++c)
                hk[c] /= w0;
        }
    }
    // Row k of the output starts at k*v_stride and receives m_dim coordinates.
    for (int k = 0; k <= der_count; ++k)
        for (int c = 0; c < m_dim; ++c)
            v[k * v_stride + c] = h[static_cast<size_t>(k * cv_size + c)];
    return true;
}

ON_3dVector ON_NurbsCurve::DerivativeAt(double t) const
{
    // Evaluates the point and the first derivative with stride dim, then returns at most three
    // components. On failure the result is a default-constructed vector.
    const int dim = m_dim > 0 ? m_dim : 1;
    std::vector<double> v(static_cast<size_t>(2 * dim), 0.0);
    if (!Evaluate(t, 1, dim, v.data()))
        return {};
    ON_3dVector d;
    for (int c = 0; c < dim && c < 3; ++c)
        d[c] = v[static_cast<size_t>(dim + c)];
    return d;
}
