echo
echo '  ORB*LOFT: goodbye.'
echo '  Type orbloft to'
echo '  come back.'
echo
