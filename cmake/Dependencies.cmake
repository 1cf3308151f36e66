# Outside libraries, attached to the layer that calls them.
