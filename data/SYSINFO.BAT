echo
echo '  This computer:'
echo "  $(uname -srm)"
echo "  on $(uname -n)"
uptime|sed 's/^ */  Up: /'
df -h . | sed 's/^/  /'
echo
echo '  ORB*LOFT steps'
echo '  aside while this'
echo '  runs, and comes'
echo '  back after it.'
echo
printf '  Hit Enter...'
read answer
