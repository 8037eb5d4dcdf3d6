// Knot insertion and trimming of a NURBS curve.
#include <algorithm>
#include <vector>

#include "opennurbs/NurbsCurve.h"

bool ON_NurbsCurve::InsertKnot(double t, int multiplicity)
{
    const ON_Interval domain = Domain();
    const int p = Degree();
    if (!IsValid() || !ON_IsValid(t) || t < domain[0] || t > domain[1] || multiplicity < 1 ||
        multiplicity > p)
        return false;
    int existing = 0;
    for (int k = 0; k < KnotCount(); ++k)
        existing += (m_knot[k] == t) ? 1 : 0;
    const int cv_size = CVSize();
    for (int insert = existing; insert < multiplicity; ++insert)
    {
        // Span s: m_knot[s] <= t < m_knot[s+1], the last span at the domain end. The new knot
        // goes after m_knot[s]; control points s-p+1 .. s become p new ones.
        const int s = FindSpan(t, 0);
        std::vector<double> cvs(static_cast<size_t>((m_cv_count + 1) * cv_size));
        auto at = [&](int i) { return &cvs[static_cast<size_t>(i * cv_size)]; };
        for (int i = 0; i <= s - p + 1; ++i)
            for (int c = 0; c < cv_size; ++c)
                at(i)[c] = CV(i)[c];
        for (int i = s + 1; i < m_cv_count; ++i)
            for (int c = 0; c < cv_size; ++c)
                at(i + 1)[c] = CV(i)[c];
        for (int i = s - p + 2; i <= s + 1; ++i)
        {
            // Blend of control points i-1 and i (in homogeneous form) by where t falls in the
            // knots m_knot[i-1] .. m_knot[i+p-1].
            const double k0 = m_knot[i - 1];
            const double k1 = m_knot[i + p - 1];
            const double a = (k1 > k0) ? (t - k0) / (k1 - k0) : 0.0;
            for (int c = 0; c < cv_size; ++c)
                at(i)[c] = a * CV(i)[c] + (1.0 - a) * CV(i - 1)[c];
        }
        std::vector<double> knots(m_knot, m_knot + KnotCount());
        knots.insert(knots.begin() + s + 1, t);
        ReserveKnotCapacity(static_cast<int>(knots.size()));
        ReserveCVCapacity((m_cv_count + 1) * cv_size);
        ++m_cv_count;
        m_cv_stride = cv_size;
        std::copy(knots.begin(), knots.end(), m_knot);
        std::copy(cvs.begin(), cvs.end(), m_cv);
    }
    return true;
}

bool ON_NurbsCurve::Trim(const ON_Interval& domain)
{
    const ON_Interval whole = Domain();
    if (!IsValid() || !domain.IsIncreasing() || domain[0] < whole[0] || domain[1] > whole[1])
        return false;
    const int p = Degree();
    ON_NurbsCurve work(*this);
    if (!work.InsertKnot(domain[0], p) || !work.InsertKnot(domain[1], p))
        return false;
    // With t at multiplicity p in m_knot[j .. j+p-1], control point j is the point at t.
    int first = -1, last = -1;
    for (int k = 0; k < work.KnotCount(); ++k)
    {
        if (first < 0 && work.m_knot[k] == domain[0])
            first = k;
        if (last < 0 && work.m_knot[k] == domain[1])
            last = k;
    }
    if (first < 0 || last <= first)
        return false;
    ON_NurbsCurve result(work.m_dim, work.IsRational(), work.m_order, last - first + 1);
    const int cv_size = work.CVSize();
    for (int i = first; i <= last; ++i)
        for (int c = 0; c < cv_size; ++c)
            result.CV(i - first)[c] = work.CV(i)[c];
    for (int k = 0; k < result.KnotCount(); ++k)
        result.m_knot[k] = work.m_knot[first + k];
    *this = std::move(result);
    return true;
}
