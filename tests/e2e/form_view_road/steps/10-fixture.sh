# The case: the form entry road's fixture makes its formset and fills a case of it ("Incident"
# and "Crew"), saved as Road.qtv; it goes into the user's Documents.
fixture=${FORM_ENTRY_ROAD:?the form entry road program}
fixture_folder="$world/fixture"
for fixture_step in setup fill; do
  if ! env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    XDG_CONFIG_HOME="$world/fixture-config" timeout 90 "$fixture" "$fixture_folder" \
    "$fixture_step" </dev/null >>"$dest/fixture.log" 2>&1; then
    failed "the fixture step $fixture_step failed (see fixture.log)"
  fi
done
case_file="$world/Documents/Road.qtv"
cp "$fixture_folder/cases/Road.qtv" "$case_file" || failed "the fixture made no case"
case_has "$case_file" Contents FormsetMaster
