<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
  <name>Menu</name>
  <message><source>Show all</source><translation>Alle anzeigen</translation></message>
  <message><source>Show current object class</source><translation>Aktuelle Objektklasse anzeigen</translation></message>
  <message><source>Show current detector</source><translation>Aktuellen Detektor anzeigen</translation></message>
  <message><source>Remove</source><translation>Entfernen</translation></message>
  <message><source>Convert</source><translation>Umkehren</translation></message>
  <message><source>Mark as negative</source><translation>Als negativ markieren</translation></message>
  <message><source>Mark as positive</source><translation>Als positiv markieren</translation></message>
  <message><source>Remove all</source><translation>Alle entfernen</translation></message>
  <message><source>Mark all as negative</source><translation>Alle als negativ markieren</translation></message>
  <message><source>Mark all as positive</source><translation>Alle als positiv markieren</translation></message>
  <message><source>Add negatives</source><translation>Negativbeispiele hinzufügen</translation></message>
</context>
<context>
  <name>Display</name>
  <message><source>Stationary</source><translation>Stillstehend</translation></message>
  <message><source>Flames</source><translation>Flammen</translation></message>
  <message><source>Smoke</source><translation>Rauch</translation></message>
  <message><source>Not classified</source><translation>Nicht klassifiziert</translation></message>
  <message><source>Group</source><translation>Gruppe</translation></message>
  <message><source>Person</source><translation>Person</translation></message>
  <message><source>Head</source><translation>Kopf</translation></message>
  <message><source>Face</source><translation>Gesicht</translation></message>
  <message><source>Belonging</source><translation>Gegenstand</translation></message>
  <message><source>Weapon</source><translation>Waffe</translation></message>
  <message><source>Vehicle</source><translation>Fahrzeug</translation></message>
  <message><source>Bike</source><translation>Zweirad</translation></message>
  <message><source>Bicycle</source><translation>Fahrrad</translation></message>
  <message><source>Motorcycle</source><translation>Motorrad</translation></message>
  <message><source>Car</source><translation>Pkw</translation></message>
  <message><source>Coupe</source><translation>Coupé</translation></message>
  <message><source>Sedan</source><translation>Limousine</translation></message>
  <message><source>Hatchback</source><translation>Schrägheck</translation></message>
  <message><source>Truck</source><translation>Lkw</translation></message>
  <message><source>SUV</source><translation>SUV</translation></message>
  <message><source>Pickup truck</source><translation>Pick-up</translation></message>
  <message><source>Van</source><translation>Transporter</translation></message>
  <message><source>Box truck</source><translation>Kastenwagen</translation></message>
  <message><source>Bus</source><translation>Bus</translation></message>
  <message><source>Semi-trailer truck</source><translation>Sattelzug</translation></message>
  <message><source>Small object</source><translation>Kleines Objekt</translation></message>
  <message><source>Animal</source><translation>Tier</translation></message>
  <message><source>Trailer</source><translation>Anhänger</translation></message>
  <message><source>Fire</source><translation>Feuer</translation></message>
  <message><source>Audio</source><translation>Geräusch</translation></message>
  <message><source>Gunshot</source><translation>Schuss</translation></message>
  <message><source>T3 Siren</source><translation>T3-Sirene</translation></message>
  <message><source>T4 Siren</source><translation>T4-Sirene</translation></message>
</context>
</TS>
