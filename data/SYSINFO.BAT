echo
echo '  This computer:'
echo "  $(uname -srm) on $(uname -n)"
uptime | sed 's/^ */  Up: /'
df -h . | sed 's/^/  /'
echo
echo '  ORB*LOFT stepped aside to let this run, and starts again after it.'
echo
printf '  Hit Enter to return to ORB*LOFT...'
read answer
