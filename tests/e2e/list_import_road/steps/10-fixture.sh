# The case the imports go into (case_road's fixture, a diagram and an attachment) and the list
# files: one good list and three that are no list file.
[[ -n "${LIST_IMPORT_CASE_ROAD:-}" ]] || failed "LIST_IMPORT_CASE_ROAD names no case_road"
"$LIST_IMPORT_CASE_ROAD" "$root/road" setup >/dev/null || failed "case_road setup failed"
"$LIST_IMPORT_CASE_ROAD" "$root/road" new >/dev/null 2>"$dest/case_road.err" ||
  failed "case_road new: $(cat "$dest/case_road.err")"
case_file="$world/Documents/Road.qtv"
cp "$root/road/cases/Road.qtv" "$case_file"
cp "$case_file" "$root/case.before"
lists="$world/Documents/lists"
mkdir -p "$lists"
cat >"$lists/vehicles.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<ImportList><Header><HeaderID>L1</HeaderID><HeaderCode>VEH</HeaderCode><HeaderName>Vehicles</HeaderName></Header>
<ListItems><ListItem><ListID>1</ListID><ListCode>CAR</ListCode><ListName>Passenger car</ListName></ListItem>
<ListItem><ListID>2</ListID><ListCode>TRK</ListCode><ListName>Goods truck</ListName></ListItem></ListItems></ImportList>
XML
printf '<ImportList><Header><HeaderID>L1</HeaderID>' >"$lists/damaged.xml"
cat >"$lists/laughs.xml" <<'XML'
<?xml version="1.0"?>
<!DOCTYPE lolz [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
<!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">]>
<ImportList><Header><HeaderID>&lol3;</HeaderID></Header><ListItems/></ImportList>
XML
printf '<?xml version="1.0"?>\n<Cases><Case>no list here</Case></Cases>\n' >"$lists/list-less.xml"
