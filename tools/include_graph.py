#!/usr/bin/env python3
"""Folder include graph of the engine's sources.

    include_graph.py [--host] [--print] ROOT

ROOT is the checkout. Every `#include "folder/file"` of a file under src/
whose folder is a folder of src/ is an edge from the file's folder to that
folder. The check fails (status 1) when the folders form a cycle, naming the
folders of each cycle and, for each edge of it, one file that makes it. With
--host it also fails when a file of the host (cli/) includes anything but
the public interface (include/tolven/) or the host's own headers (and the
files the build makes from its NAME.in templates). With
--print it prints the folders in layers, each above the folders it includes.
"""

import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCES = ("*.cpp", "*.hpp")


def Sources(folder):
    for pattern in SOURCES:
        yield from sorted(folder.rglob(pattern))


def FolderGraph(src):
    """{folder: {included folder: first file that includes it}}."""
    folders = {p.name for p in src.iterdir() if p.is_dir()}
    graph = {f: {} for f in folders}
    for path in Sources(src):
        here = path.relative_to(src).parts[0]
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            there = target.split("/")[0]
            if there in folders and there != here:
                graph[here].setdefault(there, path.relative_to(src.parent).as_posix())
    return graph


def Cycles(graph):
    """Strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def Visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                Visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(graph):
        if v not in index:
            Visit(v)
    return found


def Layers(graph):
    """Folders by layer: layer 0 includes no other folder, layer k only
    folders of lower layers. Only for a graph without cycles."""
    layer = {}

    def Layer(v):
        if v not in layer:
            layer[v] = 1 + max((Layer(w) for w in graph[v]), default=-1)
        return layer[v]

    for v in graph:
        Layer(v)
    rows = {}
    for v, k in layer.items():
        rows.setdefault(k, []).append(v)
    return [sorted(rows[k]) for k in sorted(rows)]


def HostFaults(root):
    """Includes of cli/ files that are neither public nor the host's own."""
    cli = root / "cli"
    # Its headers, and the files the build makes from its templates (NAME.in).
    own = {p.name for p in cli.glob("*.hpp")} | {p.name[: -len(".in")] for p in cli.glob("*.in")}
    faults = []
    for path in Sources(cli):
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if not target.startswith("tolven/") and target not in own:
                faults.append(f"{path.relative_to(root).as_posix()}: includes \"{target}\"")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("--host", action="store_true", help="the host includes only the public interface")
    parser.add_argument("--print", action="store_true", help="print the folders in layers")
    args = parser.parse_args()
    graph = FolderGraph(args.root / "src")
    faults = []
    for cycle in Cycles(graph):
        faults.append("include cycle between the folders " + ", ".join(cycle) + ":")
        for a in cycle:
            for b in cycle:
                if b in graph[a]:
                    faults.append(f"  {a} -> {b} ({graph[a][b]})")
    if args.host:
        faults += HostFaults(args.root)
    for line in faults:
        print(line, file=sys.stderr)
    if faults:
        return 1
    if args.print:
        for k, row in reversed(list(enumerate(Layers(graph)))):
            print(f"{k}: " + " ".join(row))
    return 0


if __name__ == "__main__":
    sys.exit(main())
