#!/usr/bin/env python3
"""Writes the ten tag lists of the editor's tag catalogue from the installed ExifTool.

Each list is one text of entries separated by line feeds (no line feed after the last one):

    <writable 1|0><kind D|S>'<name>'[*<value>#<value>#...]

name   - the tag's English description, as `exiftool -g` prints it;
kind   - "D" for tags of ExifTool's family 2 group Time, "S" otherwise;
values - the tag's fixed printed values (its PrintConv lookup), in ExifTool's order.

A list holds the tags of the group's own tables (tables whose family 0 group is the group), in
ExifTool's table order; where several tags share a description (letter case ignored), the
first writable one wins, or the first one when none is writable (a read-only table met first
must not lock a tag ExifTool can write). The entry keeps the place of the description's first
tag. A value that itself holds "#" or "\\" is written with a backslash before that character,
so that note names such as "A#" survive the split at "#".

Beside each list, <key>.names.txt holds ExifTool's own name of each entry's tag ("InteropIndex"
for 'Interoperability Index'), one a line in the order of the list, for writing: a description
with its blanks and "/" removed is often no tag name ExifTool knows.

Beside the lists, file-system-tags.txt names the writable File tags that change the file
itself (name, folder, dates, owner, mode, links), which no tag set may write.

list-tags.txt names the writable entries whose tag is a list (IPTC Keywords, XMP Subject), one
"<key>:<name>" a line: the grouped listing joins such a tag's items with ", ", and an editor
writes them back item by item. A name counts as a list only when every tag of that name
ExifTool would write for "-<group>:<tag>" is one (its tags without the Avoid flag, or all of them
when each has it): "-XMP:Genre" writes XMP-xmpDM's plain text, not XMP-iptcExt's list.

block-tags.txt names the writable tags whose value is a whole block of the file rather than one
tag, read from ExifTool's own tag tables (its Perl library, the one the given exiftool runs):
a tag holding a directory of further tags (a SubDirectory: maker notes, IPTC-NAA, PrintIM, an
embedded ICC profile; with every other form of the same tag ID) or standing for its whole group
(DelGroup: EXIF, XMP, IPTC, ICC_Profile, CanonVRD); an embedded image or data stream that other tags point to (a DataTag: PreviewImage,
ThumbnailImage, JpgFromRaw); and the protected data blocks of ExifTool's Extra table that are
no file-system pseudo tag (the JPEG APP14 Adobe segment, the JPEG trailer, CanonDR4). Writing
one replaces, or with a text value wipes, every tag inside it.

lang-alt-tags.txt names the XMP lang-alt tags (a value per language), "<group> <name>" a line:
"-<group>:<name>" writes the default language while deleting every other language of the tag,
and "-<group>:<name>-x-default" writes the same tag while keeping the other languages; the
editors and the set batch write the default language by that second form. Each tag is listed
under its namespace's group (XMP-dc), and under XMP where that group writes the same tag both
ways.

date-parts.txt names the writable date entries that hold only a part of a date or a time
(EXIF's offsets and sub-seconds, XMP Darwin Core's Event Year, a maker's time zone), one
"<key>:<name>" a line: ExifTool's own conversion refuses a full date and time for them, given
as the editors write it ("-<group>:<tag>=2022:06:07 08:09:10"), so the date picker and "Add to
all available metadata dates" must leave them alone.

The output goes to src/rules/tag_catalogue/lists/ (or --output), together with the ExifTool
version the lists came from. ExifTool runs without any user configuration and with Perl's hash
order fixed, so the same ExifTool version always gives the same bytes.
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# List key (as the lookup compares it) and the ExifTool family 0 group it is made from, in the
# order the lookup tries them.
LISTS = [
    ("EXIF", "EXIF"),
    ("XMP", "XMP"),
    ("Photoshop", "Photoshop"),
    ("PNG", "PNG"),
    ("PDF", "PDF"),
    ("QUICKTIME", "QuickTime"),
    ("IPTC", "IPTC"),
    ("ICC_Profile", "ICC_Profile"),
    ("MAKERNOTES", "MakerNotes"),
    ("COMPOSITE", "Composite"),
]

VERSION_FILE = "exiftool-version.txt"
NAMES_SUFFIX = ".names.txt"
FILE_SYSTEM_TAGS_FILE = "file-system-tags.txt"
BLOCK_TAGS_FILE = "block-tags.txt"
LANG_ALT_TAGS_FILE = "lang-alt-tags.txt"
# Writable tags of ExifTool's File group that live in the file's own data rather than in the
# file system; a set may write them under their own groups (PNG:Comment, EXIF:PreviewImage).
FILE_CONTENT_TAGS = {"Comment", "ExifByteOrder", "ExifUnicodeByteOrder", "PreviewImage", "Trailer"}
FORBIDDEN_IN_NAME = ("'", "*", "#", "\n", "\r")
DATE_PARTS_FILE = "date-parts.txt"
LIST_TAGS_FILE = "list-tags.txt"
# A date and time in the form the date picker gives.
FULL_DATE = "2022:06:07 08:09:10"


class CatalogueError(Exception):
    pass


def run_exiftool(exiftool, arguments):
    # An empty -config keeps a user's ~/.ExifTool_config (extra tags) out of the lists; a fixed
    # hash seed makes ExifTool's sort of equal-ranking keys come out the same on every run.
    env = dict(os.environ, PERL_HASH_SEED="0", PERL_PERTURB_KEYS="0")
    command = [exiftool, "-config", ""] + arguments
    try:
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                              check=False)
    except OSError as error:
        raise CatalogueError(f"cannot run {exiftool}: {error}")
    if done.returncode != 0:
        raise CatalogueError(f"{' '.join(command)} failed: {done.stderr.decode(errors='replace')}")
    return done.stdout


def exiftool_version(exiftool):
    return run_exiftool(exiftool, ["-ver"]).decode().strip()


def escape_value(value):
    return value.replace("\\", "\\\\").replace("#", "\\#")


def english_text(element, child):
    for node in element.findall(child):
        if node.get("lang", "en") == "en":
            return node.text or ""
    return None


def tag_values(tag):
    """The fixed printed values of a tag, or None. A tag whose PrintConv is a list of lookups
    (one per part of a composed value) has no fixed set of whole values."""
    blocks = tag.findall("values")
    if len(blocks) != 1 or blocks[0].get("index") is not None:
        return None
    values = []
    for key in blocks[0].findall("key"):
        value = english_text(key, "val")
        values.append("" if value is None else value)
    return values or None


def build_list(xml_bytes, group):
    root = ET.fromstring(xml_bytes)
    entries = []
    index_of = {}
    # Per tag name: (avoided, list) of every writable tag so named, for list_names().
    writable_by_name = {}
    for table in root.iter("table"):
        if table.get("g0") != group:
            continue
        for tag in table.iter("tag"):
            if tag.get("g0", group) != group:
                continue
            name = (english_text(tag, "desc") or "").strip()
            if not name or any(c in name for c in FORBIDDEN_IN_NAME):
                raise CatalogueError(f"{group}: tag {tag.get('name')!r} has the description "
                                     f"{name!r}, which the list grammar cannot hold")
            tag_name = tag.get("name") or ""
            if not all(c.isascii() and (c.isalnum() or c in "_-") for c in tag_name) or not tag_name:
                raise CatalogueError(f"{group}: {name!r} has the tag name {tag_name!r}")
            folded = name.casefold()
            writable = tag.get("writable") == "true"
            if writable:
                flags = (tag.get("flags") or "").split(",")
                writable_by_name.setdefault(tag_name, []).append(("Avoid" in flags, "List" in flags))
            kind = "D" if tag.get("g2", table.get("g2")) == "Time" else "S"
            entry = (writable, kind, name, tag_values(tag), tag_name)
            if folded not in index_of:
                index_of[folded] = len(entries)
                entries.append(entry)
            elif writable and not entries[index_of[folded]][0]:
                # Keep the first tag's place and description, take the writable tag's facts.
                entries[index_of[folded]] = (writable, kind, entries[index_of[folded]][2], entry[3], tag_name)

    quoted_names = {"'" + e[2].casefold() + "'" for e in entries}
    lines = []
    for writable, kind, name, values, _ in entries:
        line = ("1" if writable else "0") + kind + "'" + name + "'"
        if values is not None:
            for value in values:
                if "\n" in value or "\r" in value:
                    raise CatalogueError(f"{group}: a value of {name!r} spans several lines")
                if "'" in value and any(q in value.casefold() for q in quoted_names):
                    raise CatalogueError(f"{group}: a value of {name!r} holds a quoted tag name "
                                         f"of its own list: {value!r}")
            line += "*" + "#".join(escape_value(v) for v in values)
        lines.append(line)
    lists = []
    for writable, _, name, _, tag_name in entries:
        if not writable:
            continue
        tags = writable_by_name.get(tag_name, [])
        preferred = [t for t in tags if not t[0]] or tags
        if preferred and all(t[1] for t in preferred):
            lists.append(name)
    return "\n".join(lines), "\n".join(e[4] for e in entries), lists


def date_parts(exiftool, dated):
    """The date entries whose tag refuses a full date and time, as "<key>:<name>" lines.

    `dated` holds (key, group, name, tag name) of every writable date entry. ExifTool converts
    each value when it reads its command line, before it looks at any file, and warns when the
    conversion fails ("Not an integer for XMP-dwc:EventYear", "Error converting value for
    ExifIFD:OffsetTime"); a warning fails an editor's save. One ExifTool runs every test, each
    a command of its own (-execute) against a file that does not exist, marked on the error
    output so each warning is told apart."""
    missing = os.path.join(os.path.dirname(os.path.abspath(__file__)), "no such file", "x.jpg")
    arguments = []
    for index, (_, group, _, tag_name) in enumerate(dated):
        arguments += ["-echo2", f"@@{index}", f"-{group}:{tag_name}={FULL_DATE}", missing, "-execute"]
    env = dict(os.environ, PERL_HASH_SEED="0", PERL_PERTURB_KEYS="0")
    try:
        done = subprocess.run([exiftool, "-config", "", "-q", "-@", "-"], input="\n".join(arguments).encode(),
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, check=False)
    except OSError as error:
        raise CatalogueError(f"cannot run {exiftool}: {error}")
    warned = set()
    current = None
    seen = 0
    for line in done.stderr.decode(errors="replace").splitlines():
        if line.startswith("@@") and line[2:].isdigit():
            current = int(line[2:])
            seen += 1
        elif line.startswith("Warning:") and current is not None:
            warned.add(current)
    if seen != len(dated):
        raise CatalogueError(f"the date test answered {seen} of {len(dated)} tags: "
                             f"{done.stderr.decode(errors='replace')[:500]}")
    return "".join(f"{key}:{name}\n" for index, (key, _, name, _) in enumerate(dated) if index in warned)


def file_system_tags(exiftool):
    """The tags through which ExifTool changes the file itself (its name, folder, dates, owner,
    mode, links) instead of its metadata, one per line in ExifTool's order."""
    text = run_exiftool(exiftool, ["-listw", "-File:All"]).decode()
    lines = text.splitlines()
    if not lines or not lines[0].startswith("Writable File tags"):
        raise CatalogueError("exiftool -listw -File:All printed no list of File tags")
    names = [name for line in lines[1:] for name in line.split()]
    return "\n".join(name for name in names if name not in FILE_CONTENT_TAGS) + "\n"


# Reads ExifTool's tag tables with the Perl that runs ExifTool: prints "VERSION <version>", then
# "BLOCK <name>" for each writable tag that stands for a whole block (see the module's
# description) and "LANGALT <family 1 group> <name>" for each writable lang-alt tag of the XMP
# tables, sorted.
TABLES_PERL = r"""
use strict;
use warnings;
use Image::ExifTool;
use Image::ExifTool::TagLookup qw(FindTagInfo);
print "VERSION $Image::ExifTool::VERSION\n";
my @names = Image::ExifTool::GetWritableTags();
my (%data, %directory, %langAlt);
foreach my $name (@names) {
    foreach my $info (FindTagInfo($name)) {
        $data{lc $$info{DataTag}} = 1 if $$info{DataTag};
        # A tag ID that one of its forms reads as a directory (the maker notes of every maker)
        # is that block in its other forms too (MakerNoteUnknownBinary).
        $directory{"$$info{Table}{SHORT_NAME} $$info{TagID}"} = 1 if $$info{SubDirectory};
        if (($$info{Table}{GROUPS}{0} || '') eq 'XMP' and ($$info{Writable} || '') eq 'lang-alt') {
            my $group = ($$info{Groups} && $$info{Groups}{1}) || $$info{Table}{GROUPS}{1} || 'XMP';
            $langAlt{"$group $name"} = 1;
        }
    }
}
my %block;
foreach my $name (@names) {
    foreach my $info (FindTagInfo($name)) {
        my $table = $$info{Table}{SHORT_NAME} || '';
        if ($$info{SubDirectory} or $$info{DelGroup} or $data{lc $name}
            or $directory{"$table $$info{TagID}"}
            or ($table eq 'Extra' and $$info{Protected} and not $$info{WritePseudo})) {
            $block{$name} = 1;
            last;
        }
    }
}
my $order = sub { lc($a) cmp lc($b) or $a cmp $b };
print "BLOCK $_\n" foreach sort $order keys %block;
print "LANGALT $_\n" foreach sort $order keys %langAlt;
"""


def table_facts(exiftool, version):
    """The names ExifTool's Perl tables give: (block tags, XMP lang-alt tags), each sorted."""
    # The library beside a stand-alone ExifTool (Image-ExifTool-x.y/lib), else Perl's own, which
    # is where a packaged one keeps it; the version check makes sure it is the one exiftool runs.
    script = os.path.realpath(shutil.which(exiftool) or exiftool)
    env = dict(os.environ, PERL_HASH_SEED="0", PERL_PERTURB_KEYS="0")
    command = ["perl", "-I", os.path.join(os.path.dirname(script), "lib"), "-e", TABLES_PERL]
    try:
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, check=False)
    except OSError as error:
        raise CatalogueError(f"cannot run perl: {error}")
    if done.returncode != 0:
        raise CatalogueError(f"reading ExifTool's tables with perl failed: {done.stderr.decode(errors='replace')}")
    lines = done.stdout.decode().splitlines()
    if not lines or lines[0] != f"VERSION {version}":
        raise CatalogueError(f"perl reads ExifTool {lines[0][8:] if lines else '?'} beside {script}, "
                             f"which is ExifTool {version}")
    blocks = [line[6:] for line in lines[1:] if line.startswith("BLOCK ")]
    lang_alt = [line[8:] for line in lines[1:] if line.startswith("LANGALT ")]
    if not {"EXIF", "XMP", "IPTC"} <= set(blocks):
        raise CatalogueError("ExifTool's tables name no EXIF, XMP and IPTC blocks")
    if "XMP-dc Title" not in lang_alt:
        raise CatalogueError("ExifTool's tables name no lang-alt XMP-dc Title")
    return blocks, lang_alt


def written_groups(exiftool, assignments, folder, name):
    """The family 1 group each tag lands in when `assignments` are written into a new XMP file."""
    target = os.path.join(folder, name)
    run_exiftool(exiftool, ["-q", "-o", target] + assignments)
    listed = run_exiftool(exiftool, ["-G1", "-s", "-XMP:All", target]).decode()
    groups = {}
    for line in listed.splitlines():
        if line.startswith("[") and "]" in line and ":" in line:
            group, rest = line[1:].split("]", 1)
            groups.setdefault(rest.split(":", 1)[0].strip(), group)
    return groups


def default_language_tags(exiftool, lang_alt):
    """The lang-alt tags "<group> <name>" a line: each under its namespace's group ("XMP-dc
    Title"), and under "XMP" where "-XMP:<name>-x-default" writes exactly where "-XMP:<name>" does.

    Written without a language code, a lang-alt tag takes the default language and deletes every
    other language of the tag ("-XMP:Title=x" drops Title-de); with "-x-default" the others stay.
    Where the two forms of the family 0 group land in different namespaces (Headline: photoshop
    without the code, iptcExt with it) the code would write another tag, so "XMP" is not listed
    for such a name."""
    names = sorted({entry.split(" ", 1)[1] for entry in lang_alt}, key=lambda n: (n.casefold(), n))
    with tempfile.TemporaryDirectory() as folder:
        plain = written_groups(exiftool, [f"-XMP:{n}=v" for n in names], folder, "plain.xmp")
        coded = written_groups(exiftool, [f"-XMP:{n}-x-default=v" for n in names], folder, "coded.xmp")
    kept = [f"XMP {n}" for n in names if n in plain and plain.get(n) == coded.get(n)]
    if "XMP Title" not in kept:
        raise CatalogueError("ExifTool writes XMP:Title-x-default elsewhere than XMP:Title")
    return "".join(entry + "\n" for entry in kept + lang_alt)


def default_output():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(os.path.dirname(here), "src", "rules", "tag_catalogue", "lists")


def write_list(folder, file_name, content):
    """Writes one list as UTF-8 with "\\n" line ends, whatever the platform writes by default."""
    with open(os.path.join(folder, file_name), "w", encoding="utf-8", newline="\n") as out:
        out.write(content)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exiftool", default="exiftool", help="ExifTool to read (default: on PATH)")
    parser.add_argument("--output", default=default_output(), help="folder for the lists")
    options = parser.parse_args(argv)

    try:
        version = exiftool_version(options.exiftool)
        # One ExifTool run per group; they are independent, so run a few at a time.
        def one_list(key_and_group):
            key, group = key_and_group
            # -f adds each tag's flags (List, Avoid) and changes nothing else of the listing.
            xml_bytes = run_exiftool(options.exiftool, ["-f", "-listx", f"-{group}:All", "-lang", "en"])
            return key, build_list(xml_bytes, group)
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            texts = dict(pool.map(one_list, LISTS))
        refused = file_system_tags(options.exiftool)
        block_names, lang_alt = table_facts(options.exiftool, version)
        blocks = "".join(name + "\n" for name in block_names)
        defaults = default_language_tags(options.exiftool, lang_alt)
        groups = dict(LISTS)
        dated = []
        for key, (text, names, _) in texts.items():
            if not text:
                continue
            for line, tag_name in zip(text.split("\n"), names.split("\n")):
                if line.startswith("1D"):
                    dated.append((key, groups[key], line[3:line.index("'", 3)], tag_name))
        parts = date_parts(options.exiftool, dated)
    except (CatalogueError, ET.ParseError) as error:
        print(f"generate_tag_catalogue: {error}", file=sys.stderr)
        return 1

    os.makedirs(options.output, exist_ok=True)
    for key, (text, names, _) in texts.items():
        write_list(options.output, key + ".txt", text)
        write_list(options.output, key + NAMES_SUFFIX, names)
    write_list(options.output, FILE_SYSTEM_TAGS_FILE, refused)
    write_list(options.output, BLOCK_TAGS_FILE, blocks)
    write_list(options.output, LANG_ALT_TAGS_FILE, defaults)
    write_list(options.output, DATE_PARTS_FILE, parts)
    write_list(options.output, LIST_TAGS_FILE,
               "".join(f"{key}:{name}\n" for key, (_, _, lists) in texts.items() for name in lists))
    write_list(options.output, VERSION_FILE, version + "\n")
    for key, (text, _, _) in texts.items():
        print(f"{key}: {text.count(chr(10)) + 1 if text else 0} entries")
    print(f"ExifTool {version} -> {options.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
