// Intentionally empty: lets a library be defined before its folders hold any source.
