#!/usr/bin/env bash
# Pictures of the desktop for a person to look at.
#
#   scripts/viewhost-golden.sh
#     takes the picture of the view demo-users again (kl-viewhost on a private
#     X server, a new SQLite database with three users) and writes it as the
#     golden picture of its test, for a person to look at before committing it.
#
#   scripts/viewhost-golden.sh --all [FOLDER]
#     takes a picture of every view and dialog `kl-viewhost --list` names (the
#     configuration window once per page) on a private X server of 1280x800,
#     the views at that size, each over a new SQLite database with the demo
#     data its documentation names, into FOLDER (default
#     build/viewhost-screenshots; its old pictures go first). The pictures are not committed. Prints one
#     line per picture and the views that gave none; their output (and that
#     of a picture whose demo data did not apply) stays beside the pictures
#     as NAME.log.
set -euo pipefail
script=$(realpath "$0")
# A folder named on the command line is taken from where the script is called.
folder=""
if [ "${1:-}" = "--all" ] && [ -n "${2:-}" ]; then
  folder=$(realpath -m "$2")
fi
cd "$(dirname "$script")/.."
BUILD_DIR=${KL_BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  ./scripts/build.sh
fi

if [ "${1:-}" != "--all" ]; then
  cmake --build "$BUILD_DIR" --target viewhost_tests kl_viewhost kldb_tool
  golden=tests/src/tools/kl-viewhost/golden/demo-users_900x500.png
  TZ=Europe/Berlin KL_UPDATE_GOLDEN=1 "$BUILD_DIR/tests/viewhost_tests" --gtest_filter='ViewhostGolden.*'
  echo "viewhost-golden: wrote $golden; look at it before committing:"
  git status --short -- "$golden"
  exit 0
fi

out=${folder:-$(realpath -m "$BUILD_DIR/viewhost-screenshots")}
viewhost=$BUILD_DIR/src/tools/kl-viewhost/kl-viewhost
kldb=$BUILD_DIR/src/tools/kldb/kldb
fixtures=tests/fixtures
size=1280x800

# The demo data and arguments of one view or dialog, as docs/viewhost.md
# gives them: "FIXTURE... | ARGUMENT...". Names not listed open over a new
# database without arguments.
demo_of() {
  case "$1" in
    worktimestamp-pairs|worktimestamp-edit-pair|worktimestamp-add-full)
      echo "worktime/worktimestamppairs_demo.sql | --key {D1000000-0000-4000-8000-000000000001}" ;;
    worktimetotal-edit)
      echo "worktime/worktimestamppairs_demo.sql worktime/worktimetotal_dialog_demo.sql |" ;;
    worktimetotals)
      echo "worktime/worktimetotals_demo.sql | --user MB --key {D1000000-0000-4000-8000-000000000002} --month 2026-02" ;;
    workmodels|workmodelday|workmodelweek) echo "worktime/workmodels_demo.sql |" ;;
    overtimerules|breaktimerules|overtimerule|breaktimerule) echo "worktime/rulelists_demo.sql |" ;;
    companysites|departments|companysite|department) echo "worktime/organisation_demo.sql |" ;;
    workplaces|workplace) echo "worktime/workplaces_demo.sql |" ;;
    absencetypes) echo "worktime/absencetypes_demo.sql |" ;;
    stampcards) echo "worktime/stampcards_demo.sql |" ;;
    textphrases|textphrase-picker) echo "catalog/textphrases_demo.sql |" ;;
    users) echo "users/users_demo.sql |" ;;
    usergroups) echo "users/usergroups_demo.sql |" ;;
    user-edit) echo "users/useredit_demo.sql | --key {E1000000-0000-4000-8000-000000000001}" ;;
    user-picker|network-users|picker-user) echo "users/userpicker_demo.sql |" ;;
    vacation-accounts|vacationaccount-edit) echo "vacationaccounts/vacationaccounts_demo.sql |" ;;
    employments|employment-edit) echo "employments/employments_demo.sql |" ;;
    absences|absence-edit) echo "worktime/absences_demo.sql |" ;;
    vacation-requests|vacationrequest-edit)
      echo "worktime/absences_demo.sql worktime/vacationrequests_demo.sql |" ;;
    absence-plan) echo "worktime/absenceplan_demo.sql |" ;;
    overtime-accounts|overtimeaccount-edit|overtime-edit) echo "worktime/overtime_demo.sql |" ;;
    overtimes) echo "worktime/overtime_demo.sql | --key {0E100000-0000-4000-8000-000000000001}" ;;
    pickerdialog-*) echo "pickertrees/pickerdialogs_demo.sql |" ;;
    times) echo "times/times_demo.sql | --now 2026-03-17T12:00" ;;
    times-list) echo "times/times_demo.sql | --key {0E720000-0000-4000-8000-000000000001} --now 2026-03-17T12:00" ;;
    time-add) echo "times/times_demo.sql | --user ABERG --key {0D720000-0000-4000-8000-000000000001} --now 2026-03-17T12:00" ;;
    time-split) echo "times/times_demo.sql | --key {0F720000-0000-4000-8000-000000000001} --now 2026-03-17T12:00" ;;
    time-edit) echo "times/times_demo.sql | --key {0F720000-0000-4000-8000-000000000001} --now 2026-03-17T12:00" ;;
    task-import) echo "times/times_demo.sql times/projects_demo.sql | --file tests/fixtures/tasks/tasks_demo.ics --now 2026-03-17T12:00" ;;
    clients-import-csv) echo "| --file tests/fixtures/clients/csv/kunden.csv --now 2026-03-17T12:00" ;;
    clients-import-contacts) echo "| --file tests/fixtures/clients/vcards --now 2026-03-17T12:00" ;;
    call|telephony-logger)
      echo "telephony/call_demo.sql | --telephony-script tests/fixtures/telephony/incoming.txt --now 2026-06-10T12:00" ;;
    *) echo "|" ;;
  esac
}

if [ -z "${KL_VIEWHOST_SHOTS_X:-}" ]; then
  cmake --build "$BUILD_DIR" --target kl_viewhost kldb_tool
  command -v sqlite3 >/dev/null || { echo "viewhost-golden: sqlite3 is needed (Debian package sqlite3)" >&2; exit 1; }
  command -v xvfb-run >/dev/null || { echo "viewhost-golden: xvfb-run is needed (packages xvfb, xauth)" >&2; exit 1; }
  mkdir -p "$out"
  rm -rf "$out/db" "$out/home"
  rm -f "$out"/*.png "$out"/*.log
  # One private X server of the pictures' size for the whole run (96 DPI, as the golden test).
  KL_VIEWHOST_SHOTS_X=1 exec xvfb-run -a -s "-screen 0 ${size}x24 -dpi 96 -nolisten tcp" "$script" --all "$out"
fi

# Under the X server: settings and files of the runs stay in the folder.
mkdir -p "$out/db" "$out/home/tmp" "$out/home/runtime"
chmod 700 "$out/home/runtime"
export HOME=$out/home XDG_CONFIG_HOME=$out/home/config XDG_DATA_HOME=$out/home/data \
       XDG_CACHE_HOME=$out/home/cache XDG_RUNTIME_DIR=$out/home/runtime TMPDIR=$out/home/tmp TZ=Europe/Berlin
"$kldb" create --sqlite "$out/db/new.sqlite" > "$out/db/new.log" 2>&1 ||
  { echo "viewhost-golden: kldb create failed, see $out/db/new.log" >&2; exit 1; }

taken=0
failed=()
# shoot PICTURE KIND NAME [ARGUMENT...]
shoot() {
  local picture=$1 kind=$2 name=$3
  shift 3
  local demo files args db="$out/db/$picture.sqlite"
  demo=$(demo_of "$name")
  files=${demo%%|*}
  args=${demo#*|}
  # a view fills the screen; a dialog (and the small windows the dialogs
  # show) keeps the size it opens with
  local sized=()
  [ "$kind" = view ] && sized=(--size "$size")
  cp "$out/db/new.sqlite" "$db"
  for f in $files; do
    if ! sqlite3 -bail "$db" < "$fixtures/$f" >> "$out/$picture.log" 2>&1; then
      echo "  $picture: the demo data $f did not apply" >> "$out/$picture.log"
    fi
  done
  # shellcheck disable=SC2086  # the arguments of the table split at blanks
  if timeout 120 "$viewhost" --sqlite "$db" "--$kind" "$name" $args "$@" "${sized[@]}" \
       --screenshot "$out/$picture.png" >> "$out/$picture.log" 2>&1 && [ -s "$out/$picture.png" ]; then
    taken=$((taken + 1))
    printf '%-34s %s\n' "$picture.png" "$kind $name $args $*"
    # the output of a picture taken stays only when its demo data failed
    grep -q "did not apply" "$out/$picture.log" || rm -f "$out/$picture.log"
  else
    failed+=("$picture")
  fi
}

while read -r kind name _; do
  if [ "$kind" = dialog ] && [ "$name" = wtconfig ]; then
    for page in 0 1 2 3 4 5 6 7 8 9; do
      shoot "dialog-wtconfig-page$page" dialog wtconfig --page "$page"
    done
  else
    shoot "$kind-$name" "$kind" "$name"
  fi
done < <("$viewhost" --list)

echo "viewhost-golden: $taken pictures in $out"
if [ ${#failed[@]} -gt 0 ]; then
  echo "viewhost-golden: no picture of: ${failed[*]} (see their .log files)" >&2
  exit 1
fi
