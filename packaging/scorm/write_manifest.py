#!/usr/bin/env python3
"""Writes the imsmanifest.xml of Sorvane's SCORM package of one version on standard output.

    write_manifest.py VERSION PACKAGE_VERSION PAGE

The package holds the page PAGE and this manifest: one organization with one item, the
practice, whose launch is the page with the item's parameters. A teacher changes the
practice (its seed, how many exercises, how big, how many broken, the pass mark) by
editing the item's one parameters attribute.
"""

import sys
from xml.sax.saxutils import quoteattr

# The practice that a package assigns unless a teacher edits its parameters.
PRACTICE = "practice=course-1&n=8&size=6&broken=2&pass=80"

# What each SCORM version's manifest names: its namespaces with their schema files, the
# schema version, and the attribute that makes a resource a SCO.
VERSIONS = {
    "1.2": {
        "namespaces": [
            ("", "http://www.imsproject.org/xsd/imscp_rootv1p1p2", "imscp_rootv1p1p2.xsd"),
            ("adlcp", "http://www.adlnet.org/xsd/adlcp_rootv1p2", "adlcp_rootv1p2.xsd"),
        ],
        "schemaversion": "1.2",
        "sco": "adlcp:scormtype",
    },
    "2004": {
        "namespaces": [
            ("", "http://www.imsglobal.org/xsd/imscp_v1p1", "imscp_v1p1.xsd"),
            ("adlcp", "http://www.adlnet.org/xsd/adlcp_v1p3", "adlcp_v1p3.xsd"),
            ("adlseq", "http://www.adlnet.org/xsd/adlseq_v1p3", "adlseq_v1p3.xsd"),
            ("adlnav", "http://www.adlnet.org/xsd/adlnav_v1p3", "adlnav_v1p3.xsd"),
            ("imsss", "http://www.imsglobal.org/xsd/imsss", "imsss_v1p0.xsd"),
        ],
        "schemaversion": "2004 4th Edition",
        "sco": "adlcp:scormType",
    },
}


def manifest(version, package_version, page):
    known = VERSIONS[version]
    declared = "".join(
        f'\n          xmlns{":" + prefix if prefix else ""}="{uri}"' for prefix, uri, _ in known["namespaces"])
    locations = " ".join(f"{uri} {schema}" for _, uri, schema in known["namespaces"])
    parameters = quoteattr(f"?{PRACTICE}&scorm={version}")
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="sorvane-practice" version={quoteattr(package_version)}{declared}
          xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
          xsi:schemaLocation="{locations}">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>{known["schemaversion"]}</schemaversion>
  </metadata>
  <organizations default="sorvane">
    <organization identifier="sorvane">
      <title>Sorvane: rebuild a binary tree from its preorder and inorder</title>
      <item identifier="practice" identifierref="page" parameters={parameters}>
        <title>Practice: predict each step and build the tree</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="page" type="webcontent" {known["sco"]}="sco" href={quoteattr(page)}>
      <file href={quoteattr(page)}/>
    </resource>
  </resources>
</manifest>
"""


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in VERSIONS:
        sys.exit(f"usage: write_manifest.py {{{','.join(VERSIONS)}}} PACKAGE_VERSION PAGE")
    sys.stdout.write(manifest(*sys.argv[1:]))
