# fish completion for finder, finder-legacy and finder-device; installed once
# per command, under the command's name.

set -l shared_kinds all-items file-name tasks appointment contact help email note
set -l phone_kinds sms phone-call
set -l shared_fields fileWord fileExcel filePowerPoint filePhoto fileVideoMusic fileAll fileTyped fileTypedExt \
    taskText mailSender mailRecipients mailSubject mailContent mailDateFilter mailDateDirection mailDate \
    apptText apptDateFilter apptDateDirection apptDate contactPersonal contactHome contactWork \
    contactEmailWeb contactNotes contactCategories
set -l phone_fields callMissed callIncoming callOutgoing smsSender smsContent smsDateFilter smsDateDirection smsDate
set -l formats files vcard ical mbox maildir eml sms-xml

for program in finder finder-legacy
    set -l kinds $shared_kinds
    set -l fields $shared_fields
    if test $program = finder
        set kinds $kinds $phone_kinds
        set fields $fields $phone_fields
    end
    complete -c $program -f
    complete -c $program -l device -x -a '(__fish_complete_directories)' -d 'the device folder'
    complete -c $program -l zoom -x -a '1 2 3 4 5 6 7 8' -d 'the zoom of the window and of screenshots'
    complete -c $program -l script -r -F -d 'play a session script'
    complete -c $program -l window -d 'with --script: play the script on the window'
    complete -c $program -l screenshot -r -F -d 'write a PNG of the screen after start-up'
    complete -c $program -l search -x -a "$kinds" -d 'search on the command line'
    complete -c $program -l match-case -d 'with --search: compare as typed'
    complete -c $program -l json -d 'with --search: one JSON object a row'
    complete -c $program -l option -x -a (string join ' ' (string replace -r '$' '=' -- $fields)) \
        -d 'with --search: set one stored option for this search'
    complete -c $program -l show-options -d 'print the stored options'
    complete -c $program -s h -l help -d 'print the help'
    complete -c $program -l version -d 'print the name and version'
end

complete -c finder-device -f
complete -c finder-device -n __fish_use_subcommand -a create -d 'make a device from a fixture and imports'
complete -c finder-device -n __fish_use_subcommand -a import -d 'import files into a device'
complete -c finder-device -n __fish_use_subcommand -a sample -d 'write the sample device'
complete -c finder-device -n __fish_use_subcommand -a restore -d 'put a device back after an import that was killed'
complete -c finder-device -n __fish_use_subcommand -s h -l help -d 'print the usage'
complete -c finder-device -n __fish_use_subcommand -l version -d 'print the name and version'
complete -c finder-device -n '__fish_seen_subcommand_from create' -l from -r -F -d 'the fixture'
complete -c finder-device -n '__fish_seen_subcommand_from create' -l time-zone -x -d 'the device time zone'
complete -c finder-device -n '__fish_seen_subcommand_from create' -l phone -d 'a device with a phone'
complete -c finder-device -n '__fish_seen_subcommand_from create' -l import -x -a "$formats" -d 'import a format'
complete -c finder-device -n '__fish_seen_subcommand_from create import' -l to -x -d 'the device folder of files'
complete -c finder-device -n '__fish_seen_subcommand_from create import' -l store -x -d 'the message store'
complete -c finder-device -n '__fish_seen_subcommand_from create import' -l folder -x -d 'the store folder'
complete -c finder-device -n '__fish_seen_subcommand_from create import sample restore' -a '(__fish_complete_directories)'
complete -c finder-device -n '__fish_seen_subcommand_from import' -a "$formats" -d 'import format'
