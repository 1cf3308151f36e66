#!/usr/bin/env python3
"""Checks the include structure of the tree.

Two rules, over every .h and .cpp of the layers:
  - a file includes only from its own layer or from layers below it;
  - the sub-folders of one layer include each other without a circle, of any length.
A sub-folder is the first folder under a layer (foundation/numbers/words belongs to
foundation/numbers); files at a layer's top belong to the layer itself.

  check_layers.py [--root DIR] [--graph]

--graph prints the include graph between sub-folders (one line per folder, with the
folders it includes). The exit status is 1 when a rule is broken, each break listed with
a file and include that make it.
"""
import argparse
import os
import re
import sys

# Bottom-up: a layer may include itself and those before it.
LAYERS = ["platform", "foundation", "dico", "toolslib", "fields", "model", "engine", "output", "ui", "host"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".h", ".hpp", ".cpp", ".inc")


def unit_of(path):
    """(layer, sub-folder) of a path relative to the root, or None outside the layers."""
    parts = path.split("/")
    if parts[0] not in LAYERS:
        return None
    sub = "/".join(parts[:2]) if len(parts) > 2 else parts[0]
    return parts[0], sub


def scan(root):
    """Every quoted include of the layers as (file, included path)."""
    found = []
    for layer in LAYERS:
        top = os.path.join(root, layer)
        for folder, dirs, files in os.walk(top):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="latin-1") as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        if m:
                            found.append((rel, m.group(1)))
    return found


def strongly_connected(nodes, edges):
    """Tarjan's components with more than one node (the circles), iteratively."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = 0
    for start in sorted(nodes):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    result.append(sorted(component))
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--graph", action="store_true", help="print the sub-folder include graph")
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    problems = []
    nodes = set()
    edges = {}     # sub-folder -> set of sub-folders of the same layer it includes
    witness = {}   # (from, to) -> first file and include making the edge
    for rel, included in scan(root):
        source = unit_of(rel)
        target = unit_of(included)
        nodes.add(source[1])
        if target is None:
            continue
        if LAYERS.index(target[0]) > LAYERS.index(source[0]):
            problems.append(f"upward include: {rel} ({source[0]}) includes {included} ({target[0]})")
            continue
        if target[0] != source[0] or target[1] == source[1]:
            continue
        nodes.add(target[1])
        edges.setdefault(source[1], set()).add(target[1])
        witness.setdefault((source[1], target[1]), f"{rel} -> {included}")

    for component in strongly_connected(nodes, edges):
        members = set(component)
        lines = [f"  {witness[(a, b)]}" for a in component for b in sorted(edges.get(a, ()))
                 if b in members]
        problems.append("circle between sub-folders: " + ", ".join(component) + "\n" + "\n".join(lines))

    if args.graph:
        print("Include graph between sub-folders (each includes the ones after the colon):")
        for node in sorted(nodes, key=lambda n: (LAYERS.index(n.split("/")[0]), n)):
            print(f"  {node}: {' '.join(sorted(edges.get(node, ()))) or '-'}")
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    print(f"Layers clean: {len(nodes)} folders, no upward include, no circle between sub-folders.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
