// The puzzle's rules worked out afresh from chess geometry, apart from the program: which counts
// a position shows, and the positions that show given counts. Files x and rows y are 1..8, row 1
// the top (rank 8); a position is the squares of King, Queen, Bishop, Knight and Rook in turn.

const KNIGHT_JUMPS = [[1, 2], [2, 1], [2, -1], [1, -2], [-1, -2], [-2, -1], [-2, 1], [-1, 2]];

// Whether the piece (0 King .. 4 Rook) on (px, py) attacks square (x, y); rays run on through
// other pieces, and no piece attacks its own square.
function attacks(piece, px, py, x, y) {
  const dx = x - px;
  const dy = y - py;
  if (dx === 0 && dy === 0) return false;
  const straight = dx === 0 || dy === 0;
  const diagonal = Math.abs(dx) === Math.abs(dy);
  switch (piece) {
    case 0:
      return Math.abs(dx) <= 1 && Math.abs(dy) <= 1;
    case 1:
      return straight || diagonal;
    case 2:
      return diagonal;
    case 3:
      return KNIGHT_JUMPS.some(([jx, jy]) => jx === dx && jy === dy);
    default:
      return straight;
  }
}

// The counts of a position as counts[y - 1][x - 1], row 1 (rank 8) first.
export function countsOf(position) {
  const counts = [];
  for (let y = 1; y <= 8; ++y) {
    const row = [];
    for (let x = 1; x <= 8; ++x) {
      row.push(position.filter(([px, py], piece) => attacks(piece, px, py, x, y)).length);
    }
    counts.push(row);
  }
  return counts;
}

// Two squares that may not both hold a hidden piece: one file, rank or diagonal, or a knight's
// move apart.
function clash([ax, ay], [bx, by]) {
  const dx = Math.abs(ax - bx);
  const dy = Math.abs(ay - by);
  return dx === 0 || dy === 0 || dx === dy || (dx === 1 && dy === 2) || (dx === 2 && dy === 1);
}

// Every position with these counts. A hidden piece is attacked by none of the others, so its
// square shows 0: only the 0s are tried.
export function positionsShowing(counts) {
  const zeros = [];
  for (let y = 1; y <= 8; ++y) {
    for (let x = 1; x <= 8; ++x) if (counts[y - 1][x - 1] === 0) zeros.push([x, y]);
  }
  const wanted = JSON.stringify(counts);
  const found = [];
  const position = [];
  (function place() {
    if (position.length === 5) {
      if (JSON.stringify(countsOf(position)) === wanted) found.push([...position]);
      return;
    }
    for (const square of zeros) {
      if (position.some((other) => clash(other, square))) continue;
      position.push(square);
      place();
      position.pop();
    }
  })();
  return found;
}
