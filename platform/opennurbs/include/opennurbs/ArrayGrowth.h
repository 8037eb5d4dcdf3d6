#pragma once
// Capacity policy shared by the containers: doubling keeps appends amortised O(1).

inline int ON_ArrayNewCapacity(int capacity, int needed)
{
    int grown = capacity < 4 ? 4 : (capacity > (1 << 29) ? capacity + (1 << 28) : 2 * capacity);
    return grown < needed ? needed : grown;
}
