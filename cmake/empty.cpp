// Placeholder translation unit of a layer that holds no code yet.
