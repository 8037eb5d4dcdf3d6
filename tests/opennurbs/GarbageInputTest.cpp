// Damaged meshes and curves (indices outside the vertices, knots out of order, zero weights)
// give refusals, never reads outside their arrays; run under the sanitizers as well.
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "opennurbs.h"

TEST(GarbageInput, MeshWithFacesOutsideItsVerticesIsCleanedWithoutStrayReads)
{
    // The fixed seed makes every round reproducible, and streaming the round number into each
    // failure identifies the round that failed.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round)
    {
        ON_Mesh mesh;
        // The vertex count runs from 0 to 7, so some rounds have no vertices, and then every face
        // index lies outside the vertices.
        const int vertex_count = static_cast<int>(random() % 8);
        for (int v = 0; v < vertex_count; ++v)
            mesh.SetVertex(v, ON_3dPoint(random() % 3, random() % 3, 0)); // many shared positions
        // Indices are drawn from -3 to vertex_count+3. With 4 vertices, for example, they run from
        // -3 to 7, so negative and past-the-end indices are both common.
        std::uniform_int_distribution<int> index(-3, vertex_count + 3);
        const int face_count = static_cast<int>(random() % 6);
        for (int f = 0; f < face_count; ++f)
            mesh.SetQuad(f, index(random), index(random), index(random), index(random));

        // The topology is built before Compact, so it sees the damaged faces; a valid topology
        // must never come from an invalid mesh.
        const bool had_topology = mesh.Topology().IsValid();
        const bool was_valid = mesh.IsValid();
        EXPECT_TRUE(!had_topology || was_valid) << round;
        mesh.Compact();
        // Whatever is left is a valid mesh or no mesh at all.
        for (int f = 0; f < mesh.FaceCount(); ++f)
            ASSERT_TRUE(mesh.m_F[f].IsValid(mesh.VertexCount(), mesh.m_V.Array())) << round;
        // When Compact leaves no face, the vertices must be gone as well.
        if (mesh.FaceCount() > 0)
        {
            EXPECT_TRUE(mesh.IsValid()) << round;
            EXPECT_TRUE(mesh.Topology().IsValid()) << round;
        }
        else
            EXPECT_EQ(mesh.VertexCount(), 0) << round;
    }
}

TEST(GarbageInput, DamagedCurvesAreRefusedNotEvaluatedOutOfBounds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::mt19937 random(11);
    std::uniform_real_distribution<double> value(-2.0, 2.0);
    for (int round = 0; round < 300; ++round)
    {
        // The order is 2 to 4, and the count runs from the order (the fewest CVs that order
        // allows) up to order+3.
        const int order = 2 + static_cast<int>(random() % 3);
        const int count = order + static_cast<int>(random() % 4);
        ON_NurbsCurve c(3, random() % 2 == 0, order, count);
        for (int i = 0; i < count; ++i)
        {
            c.SetCV(i, ON_3dPoint(value(random), value(random), value(random)));
            if (c.IsRational())
                c.SetWeight(i, (random() % 5 == 0) ? 0.0 : value(random));
        }
        for (int k = 0; k < c.KnotCount(); ++k)
            c.SetKnot(k, (random() % 7 == 0) ? nan : std::floor(value(random) * 2)); // often unsorted
        const bool valid = c.IsValid();
        const ON_Interval d = c.Domain();
        // These results are ignored; the calls must only stay inside the curve's arrays.
        c.PointAt(d.Mid());
        c.DerivativeAt(d[0]);
        ON_Arc arc;
        // An invalid curve must refuse every shape query and every edit.
        if (!valid)
        {
            EXPECT_FALSE(c.IsLinear());
            EXPECT_FALSE(c.IsArc(nullptr, &arc));
            EXPECT_FALSE(c.IsClosed());
            EXPECT_FALSE(c.IsPeriodic());
            EXPECT_FALSE(c.InsertKnot(d.Mid(), 1));
            EXPECT_FALSE(c.Trim(ON_Interval(d[0], d.Mid())));
        }
        else
        {
            c.IsLinear();
            c.IsArc(nullptr, &arc);
            // The trim works on a copy; a refused trim is accepted, but a successful one must
            // leave a valid curve.
            ON_NurbsCurve piece = c;
            const bool trimmed = piece.Trim(ON_Interval(d[0], d.Mid()));
            EXPECT_TRUE(!trimmed || piece.IsValid()) << round;
        }
    }
    // A default curve has no CVs or knots, so evaluation yields an invalid point, SetKnot fails
    // and CV(0) gives null.
    ON_NurbsCurve empty;
    EXPECT_FALSE(empty.PointAt(0.0).IsValid());
    EXPECT_FALSE(empty.IsValid());
    EXPECT_FALSE(empty.SetKnot(0, 1.0));
    EXPECT_EQ(empty.CV(0), nullptr);
}
