#!/usr/bin/env python3
"""Checks the manifest of a SCORM package as a platform reads it when a teacher uploads it.

    check_manifest.py ZIP VERSION

The zip holds imsmanifest.xml at its top, well formed, of the namespaces, schema files and
schema version of SCORM VERSION (1.2 or 2004); every file that the manifest names is in
the zip, and the zip holds nothing else; its one item launches a SCO resource with the
parameters of a practice of that version. Prints what it found; exits 1 at the first fault.
"""

import sys
import zipfile
from urllib.parse import parse_qsl
from xml.etree import ElementTree

XSI = "{http://www.w3.org/2001/XMLSchema-instance}"

# Each version's manifest as its standard has it: the package's namespace, the schema file
# of each namespace, the schema version, and the SCO attribute's namespace and name.
EXPECTED = {
    "1.2": {
        "namespace": "http://www.imsproject.org/xsd/imscp_rootv1p1p2",
        "schemas": {"http://www.imsproject.org/xsd/imscp_rootv1p1p2": "imscp_rootv1p1p2.xsd",
                    "http://www.adlnet.org/xsd/adlcp_rootv1p2": "adlcp_rootv1p2.xsd"},
        "schemaversion": "1.2",
        "sco": "{http://www.adlnet.org/xsd/adlcp_rootv1p2}scormtype",
    },
    "2004": {
        "namespace": "http://www.imsglobal.org/xsd/imscp_v1p1",
        "schemas": {"http://www.imsglobal.org/xsd/imscp_v1p1": "imscp_v1p1.xsd",
                    "http://www.adlnet.org/xsd/adlcp_v1p3": "adlcp_v1p3.xsd",
                    "http://www.adlnet.org/xsd/adlseq_v1p3": "adlseq_v1p3.xsd",
                    "http://www.adlnet.org/xsd/adlnav_v1p3": "adlnav_v1p3.xsd",
                    "http://www.imsglobal.org/xsd/imsss": "imsss_v1p0.xsd"},
        "schemaversion": "2004 4th Edition",
        "sco": "{http://www.adlnet.org/xsd/adlcp_v1p3}scormType",
    },
}

# The fields of a practice's launch, each a whole number but its seed.
PRACTICE_FIELDS = ("practice", "n", "size", "broken", "pass", "scorm")


def faults(archive, version):
    expected = EXPECTED[version]
    names = set(archive.namelist())
    if "imsmanifest.xml" not in names:
        yield "no imsmanifest.xml at the top of the zip"
        return
    try:
        root = ElementTree.fromstring(archive.read("imsmanifest.xml"))
    except ElementTree.ParseError as error:
        yield f"imsmanifest.xml is not well formed: {error}"
        return
    ns = f"{{{expected['namespace']}}}"
    if root.tag != f"{ns}manifest":
        yield f"the root is {root.tag}, not a manifest of {expected['namespace']}"
        return
    pairs = root.get(f"{XSI}schemaLocation", "").split()
    if dict(zip(pairs[::2], pairs[1::2])) != expected["schemas"]:
        yield f"xsi:schemaLocation names {pairs}, not {expected['schemas']}"
    schema = root.findtext(f"{ns}metadata/{ns}schema")
    schemaversion = root.findtext(f"{ns}metadata/{ns}schemaversion")
    if (schema, schemaversion) != ("ADL SCORM", expected["schemaversion"]):
        yield f"the metadata says {schema!r} {schemaversion!r}"
    named = {file.get("href") for file in root.iter(f"{ns}file")}
    if names != named | {"imsmanifest.xml"}:
        yield f"the zip holds {sorted(names)}, the manifest names {sorted(named)}"
    items = list(root.iter(f"{ns}item"))
    if len(items) != 1:
        yield f"{len(items)} items, not one"
        return
    resources = {resource.get("identifier"): resource for resource in root.iter(f"{ns}resource")}
    resource = resources.get(items[0].get("identifierref"))
    if resource is None or resource.get(expected["sco"]) != "sco":
        yield "the item launches no SCO resource"
        return
    if resource.get("href") not in names:
        yield f"the SCO's launch {resource.get('href')} is not in the zip"
    parameters = items[0].get("parameters", "")
    fields = dict(parse_qsl(parameters.removeprefix("?"), keep_blank_values=True))
    if not parameters.startswith("?") or tuple(fields) != PRACTICE_FIELDS or fields["scorm"] != version \
            or not all(fields[name].isdigit() for name in ("n", "size", "broken", "pass")):
        yield f"the item's parameters {parameters!r} are not a practice of SCORM {version}"
        return
    print(f"SCORM {schemaversion}: {sorted(names)}; launches {resource.get('href')}{parameters}")


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in EXPECTED:
        sys.exit(f"usage: check_manifest.py ZIP {{{','.join(EXPECTED)}}}")
    with zipfile.ZipFile(sys.argv[1]) as archive:
        found = list(faults(archive, sys.argv[2]))
    for fault in found:
        print(fault)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
